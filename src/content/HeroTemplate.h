#pragma once

namespace engine {
class Node;
}
class DependencyContainer;
class FixedJoystick;
class GameStorage;
class PlayerController;
class PlayerStorage;

// The hero as authored: tagged "Player", a character mover (its capsule is also the volume that
// enters floor zones and pickups), the animator with its six parameters, the tools in hand, the torch
// on the back and the torch to throw, a simple body.
// And the on-screen joystick: its rect covers the lower part of the screen so that a thumb anywhere
// there steers; the ring sits at the bottom centre.
class HeroTemplate {
public:
    static constexpr float kBaseSpeed = 6.0f;
    static constexpr float kMoverRadius = 0.4f;
    static constexpr float kMoverHeight = 1.8f;

    // Fills `hero` (a fresh node, normally made by Scene::Instantiate) and returns its controller.
    static PlayerController& Build(engine::Node& hero, DependencyContainer& registry,
                                   GameStorage& gameStorage, PlayerStorage& playerStorage);
    // Fills `joystick`, a fresh child of a screen canvas.
    static FixedJoystick& BuildJoystick(engine::Node& joystick, DependencyContainer& registry);
};
