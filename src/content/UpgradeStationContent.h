#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
struct NavAreaGeometry;
}  // namespace engine
class ArrowTargetPayPropery;
class BarEventZone;
class GameAssets;
class UpgradeBuild;

// The upgrade station in the east of the yard, by the travel gate: a smith's bench with an anvil
// under an awning, its floor zone on the west side, and the pay arrow over it. The bench cuts the
// hub's navigation mesh.
class UpgradeStationContent {
public:
    struct Built {
        UpgradeBuild* station = nullptr;
        BarEventZone* zone = nullptr;
        ArrowTargetPayPropery* arrow = nullptr;
    };

    static constexpr glm::vec3 kStationPosition{8.4f, 0.0f, -12.0f};
    static constexpr glm::vec3 kBenchSize{1.6f, 1.2f, 2.4f};
    // The floor zone, and the stand point in it, lie west of the bench.
    static constexpr glm::vec3 kZoneOffset{-2.4f, 0.0f, 0.0f};
    static constexpr float kZoneRadius = 1.0f;
    static constexpr float kArrowHeight = 3.4f;

    static Built Build(engine::Node& hub, GameAssets& assets, engine::NavAreaGeometry& navigation);
};
