#pragma once

#include "core/ResourceType.h"

namespace engine {
class Curve;
class Node;
}  // namespace engine
class ResourcesStorage;

// The resource catalogue as authored: every resource type with its icon, whether it rides on the
// hero's back (only witches do), its small flying copy, its body for the backpack stack and its
// pickup on the ground.
class ResourceContent {
public:
    // Flying copies are about a third of the full size; bodies on the back a little larger.
    static constexpr float kMoverScale = 0.45f;
    static constexpr float kBodyScale = 0.55f;
    // Pickups hover where the coin flights land, half a unit above the floor, inside a trigger the hero
    // touches when it passes within about a unit.
    static constexpr float kPickUpHeight = 0.5f;
    static constexpr float kPickUpRadius = 0.7f;
    static constexpr float kPickUpScale = 0.6f;
    // The front coin of a pile leans back so that its face looks up at the game camera, which sits
    // 16 up and 12 behind.
    static constexpr float kCoinFaceTilt = -37.0f;

    static void Fill(ResourcesStorage& storage);
    // The arc of a flight: from the start (curve time 1) up over the middle and down onto the landing
    // point (curve time 0).
    static engine::Curve FlightCurve();

    static void BuildMover(engine::Node& root, ResourceType type);
    static void BuildBody(engine::Node& root, ResourceType type);
    // Coins lie as a small pile with one big coin facing the camera; other types as their model.
    static void BuildPickUp(engine::Node& root, ResourceType type);
    // The small model of one unit, shared by the flying copy, the body and the pickup.
    static void BuildModel(engine::Node& parent, ResourceType type);

private:
    static void BuildCoinPile(engine::Node& body);
};
