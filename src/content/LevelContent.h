#pragma once

#include <glm/vec3.hpp>

#include "core/WorldType.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}
class DependencyContainer;
class GameAssets;
class GameStorage;
class PlayerStorage;
class LevelStorage;
class LocationController;
class WitchesController;
class WitchesStorage;

// The hunting locations as authored: the tutorial and four worlds with two layouts each, every layout
// with its own floor, obstacles and spawn range, a world's layouts sharing its colours and witch
// kinds. A world's template builds its first layout on the first lap through the world order, the
// second on the next, and so on, reading the lap from the player's world level. And the pieces that tie them into the game scene:
// the location controller with the copy's parent far from the hub, the witch population at that
// parent, and the travel point in the hub.
class LevelContent {
public:
    // Where level copies stand: far enough from the hub that neither is seen from the other.
    static constexpr glm::vec3 kLocationOrigin{400.0f, 0.0f, 0.0f};
    // The travel point's place in the hub.
    static constexpr glm::vec3 kTravelPointPosition{0.0f, 0.0f, -13.0f};
    static constexpr float kTravelZoneRadius = 1.4f;

    // Fills the catalogue with one template per world (the tutorial's and those of the world
    // order). Without a player record (or its storage) every template builds its world's first
    // layout.
    static void Fill(LevelStorage& storage, const PlayerStorage* playerStorage = nullptr,
                     const GameStorage* gameStorage = nullptr);
    // Every layout, whichever lap it belongs to, to check each for walking and spawning.
    static int LayoutCount();
    static WorldType LayoutWorld(int index);
    static engine::Template LayoutTemplate(int index);

    // Under `root`: the level container, the location controller (arriving at `hubSpawn` when going
    // home) and the witch population.
    static LocationController& BuildLocations(engine::Node& root, GameAssets& assets, LevelStorage& levels,
                                              WitchesStorage& witchesStorage, engine::Node& hubSpawn);
    // The travel point with its floor zone, as a child of the hub.
    static void BuildTravelPoint(engine::Node& hub, GameAssets& assets);
};
