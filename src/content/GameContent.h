#pragma once

namespace engine {
class Scene;
}
class GameAssets;

// Builds the whole game scene from the authored content: the driver, the main camera and the user
// interface with its panels.
class GameContent {
public:
    static void Build(engine::Scene& scene, GameAssets& assets);
};
