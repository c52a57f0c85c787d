#pragma once

namespace engine {
class Node;
}
class DependencyContainer;

// The camera rig: one virtual camera per camera type (game, mini-game, shop) with a handheld
// noise, and the controller that switches and blends between them. The game camera keeps the
// world's scale across the screen's shorter side and its view on the floor the hero plays on; the
// mini-game camera frames the hero, the pillar and its crowd in the part of the screen the
// mini-game's panel leaves free.
class CameraRigContent {
public:
    // The main camera must exist already: the rig drives it through its brain.
    // Given the hero's range ring, the game camera also pulls back as the rope's range grows.
    static void Build(engine::Node& rig, DependencyContainer& registry, engine::Node* rangeRing = nullptr);
};
