#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
}  // namespace engine
class BurningPillar;
class GameAssets;
class GuardMinion;
class Zone;

// The hub's people and their pools: the hub-witch pool, the visitors' pool (men and women), the
// empty nodes that coins aim at, and each fire zone's guard.
class HubWorkersContent {
public:
    // Either kind may fill every spot of the four crowds of eight while the last crowds walk home.
    static constexpr int kVisitorPool = 64;
    // The pool is made behind the loading screen, this many a frame (16 frames of its 2 s).
    static constexpr int kVisitorsMadePerFrame = 4;
    static constexpr int kHubWitchPool = 20;

    // The pools, under `parent`.
    static void BuildPools(engine::Node& parent, GameAssets& assets);
    // The guard of `pillar`, standing at `position` (hub coordinates) in the zone's content.
    static GuardMinion& BuildGuard(Zone& zone, GameAssets& assets, BurningPillar& pillar, glm::vec3 position);
};
