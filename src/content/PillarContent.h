#pragma once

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
    static constexpr int kCrowdColumns = 2;
    static constexpr int kCrowdRows = 4;

    static Built Build(Zone& zone, GameAssets& assets, const Layout& layout, engine::NavAreaGeometry& navigation);
};
