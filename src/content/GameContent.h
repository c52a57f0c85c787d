#pragma once

namespace engine {
class Scene;
}
class FixedJoystick;
class GameAssets;
class HubContent;
class PlayerController;

// Builds the whole game scene from the authored content: the driver, the hub, the hero, the cameras
// and the user interface with its panels.
class GameContent {
public:
    // The pieces that the host and the run report talk to.
    struct Built {
        HubContent* hub = nullptr;
        PlayerController* hero = nullptr;
        FixedJoystick* joystick = nullptr;
    };

    static Built Build(engine::Scene& scene, GameAssets& assets);
};
