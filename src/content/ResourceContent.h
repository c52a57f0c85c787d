#pragma once

#include "core/ResourceType.h"

namespace engine {
class Curve;
class Node;
}  // namespace engine
class ResourcesStorage;

// The resource catalogue as authored: every resource type with its icon, whether it rides on the
// hero's back (only witches do), its small flying copy and its body for the backpack stack.
class ResourceContent {
public:
    // Flying copies are about a third of the full size; bodies on the back a little larger.
    static constexpr float kMoverScale = 0.45f;
    static constexpr float kBodyScale = 0.55f;

    static void Fill(ResourcesStorage& storage);
    // The arc of a flight: from the start (curve time 1) up over the middle and down onto the landing
    // point (curve time 0).
    static engine::Curve FlightCurve();

    static void BuildMover(engine::Node& root, ResourceType type);
    static void BuildBody(engine::Node& root, ResourceType type);
    // The small model of one unit, shared by the flying copy and the body.
    static void BuildModel(engine::Node& parent, ResourceType type);
};
