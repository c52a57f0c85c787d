#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Node;
struct NavAreaGeometry;
}  // namespace engine
class BurningPillar;
class GameAssets;
class GuardMinion;
class Zone;

// A fire zone's content: the pillar on its stone base with the stand for the witch, the fire, the
// burning's progress bar, the lighting floor zone on the lane side, the crowd's spots on the far
// side (visitors come in from beyond the fade line and face the pillar), and the zone's guard with
// its waiting point. The base cuts the hub's navigation mesh.
//
// The crowd gathers loosely west and north-west of the pillar: outside the ring where the coins land,
// inside the pillar's row, clear of the lighting zone and of the progress bar over the pillar, and
// staggered so that nobody stands right behind another as the camera looks north. Visitors walk in
// from the west, so two spots in one lane of approach lie well apart along it.
class PillarContent {
public:
    struct Layout {
        int id = 0;
        glm::vec3 position{0.0f};
    };
    struct Built {
        BurningPillar* pillar = nullptr;
        GuardMinion* guard = nullptr;
    };

    static constexpr float kBaseRadius = 1.1f;
    static constexpr float kLightingRadius = 1.0f;
    static constexpr glm::vec3 kLightingOffset{2.6f, 0.0f, -0.3f};
    static constexpr glm::vec3 kGuardOffset{1.3f, 0.0f, -2.0f};  // beside the pillar, not before it
    // Spots of the crowd from the pillar's centre (x east, z north).
    static constexpr std::array<glm::vec2, 8> kCrowdSpots{{{-1.45f, 3.0f},
                                                           {-2.4f, 1.9f},
                                                           {-3.05f, -0.7f},
                                                           {-2.25f, -2.15f},
                                                           {-3.35f, 3.1f},
                                                           {-4.1f, 1.95f},
                                                           {-3.75f, 0.4f},
                                                           {-3.7f, -1.65f}}};

    static Built Build(Zone& zone, GameAssets& assets, const Layout& layout, engine::NavAreaGeometry& navigation);
};
