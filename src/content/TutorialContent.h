#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
}
class GameAssets;
class HubContent;

// The tutorial of a new player: the controller, the arrow over the hero's head, the marker over the
// step and the line on the floor, and the hub's steps in their order: the travel gate, the first
// cage, the torch place, the first pillar, then the upgrade station twice (attack force to level 2,
// then rope distance to level 2).
class TutorialContent {
public:
    // Height of the arrow over the hero and of the marker over a step; equal, so that the arrow
    // hides when the hero stands on the step.
    static constexpr float kGuideHeight = 3.0f;
    static constexpr float kDistanceForShow = 2.0f;
    static constexpr float kLineHeight = 0.12f;
    static constexpr float kLineWidth = 0.35f;
    static constexpr int kUpgradeLevelTarget = 2;

    // The controller, the arrow and the path; made before the places so that the arrow takes the
    // next step before the places look at it.
    static void BuildGuidance(engine::Node& root, GameAssets& assets);
    // The steps at the hub's places (`travelGate` is the travel point's node).
    static void BuildSteps(HubContent& hub, engine::Node& travelGate, GameAssets& assets);
};
