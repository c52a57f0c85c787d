#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
}
class DependencyContainer;
class GameAssets;
class LevelStorage;
class LocationController;
class WitchesController;
class WitchesStorage;

// The hunting locations as authored: the tutorial and four levels, each with its own floor,
// obstacles, colours, spawn range and witch kinds. And the pieces that tie them into the game scene:
// the location controller with the copy's parent far from the hub, the witch population at that
// parent, and the travel point in the hub.
class LevelContent {
public:
    // Where level copies stand: far enough from the hub that neither is seen from the other.
    static constexpr glm::vec3 kLocationOrigin{400.0f, 0.0f, 0.0f};
    // The travel point's place in the hub.
    static constexpr glm::vec3 kTravelPointPosition{0.0f, 0.0f, -13.0f};
    static constexpr float kTravelZoneRadius = 1.4f;

    // Fills the catalogue with the five level templates.
    static void Fill(LevelStorage& storage);

    // Under `root`: the level container, the location controller (arriving at `hubSpawn` when going
    // home) and the witch population.
    static LocationController& BuildLocations(engine::Node& root, GameAssets& assets, LevelStorage& levels,
                                              WitchesStorage& witchesStorage, engine::Node& hubSpawn);
    // The travel point with its floor zone, as a child of the hub.
    static void BuildTravelPoint(engine::Node& hub, GameAssets& assets);
};
