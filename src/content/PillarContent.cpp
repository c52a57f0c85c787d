/*
 * Assembles one pillar under its zone's container: the model with its collider and navigation
 * obstacle, the lighting zone, the crowd's spots and the guard. The parts are built first because
 * BurningPillar is wired to them by pointer, and the guard comes last because it takes the
 * finished pillar. Child nodes are placed relative to the pillar, while the navigation and the
 * guard take hub coordinates.
 */
#include "content/PillarContent.h"

#include <memory>

#include "content/ContentParts.h"
#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/HubBarsContent.h"
#include "content/HubModels.h"
#include "content/HubWorkersContent.h"
#include "content/Palette.h"
#include "content/ReactionIcons.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/BurningPillar.h"
#include "hub/GuardMinion.h"
#include "hub/HorizontalGrid.h"
#include "hub/VisitorsController.h"
#include "hub/Zone.h"

namespace {

constexpr float kBarHeight = 4.4f;
// The mini-game camera: its size while aiming and while the witch burns.
constexpr float kZoomDefault = 5.0f;
constexpr float kZoomBurning = 6.5f;
// Coins land this far from the pillar: clear of its base and inside its own row of the lane.
constexpr float kCoinsMinRadius = 2.2f;
// The nearest crowd spot, (-2.4, 1.9), is about 3.06 from the centre, so a larger radius than that
// would drop coins among the visitors.
constexpr float kCoinsMaxRadius = 2.9f;

}  // namespace

PillarContent::Built PillarContent::Build(Zone& zone, GameAssets& assets, const Layout& layout,
                                          engine::NavAreaGeometry& navigation) {
    DependencyContainer& registry = assets.dependencyContainer;
    engine::Node& node = zone.container->CreateChild("Pillar" + std::to_string(layout.id));
    node.SetLocalPosition(layout.position);
    // Adds the zone's position to the pillar's own, which matches the node's place only while the
    // container adds no offset, turn or scale.
    const glm::vec3 hubPosition = zone.GetNode().Position() + layout.position;
    // The obstacle and the collider below share one radius, so paths bend around the same base
    // that blocks movement.
    navigation.cylinders.push_back({hubPosition, kBaseRadius, 1.0f});
    auto& blocker = node.AddComponent<engine::SphereCollider>();
    blocker.SetRadius(kBaseRadius);
    const HubModels::PillarLook look = HubModels::Pillar(node);

    engine::Node& lighting = node.CreateChild("LightingZone");
    // The zone's centre is about 2.62 away and its radius is 1.0, so its near edge stays outside
    // the base's 1.1.
    lighting.SetLocalPosition(kLightingOffset);
    BarEventZone& lightingZone = FloorZoneContent::Build(
        lighting, registry, kLightingRadius,
        {Palette::FireYellow.WithAlpha(0.7f), Palette::FireOrange.WithAlpha(0.85f)}, true);

    engine::Node& crowd = node.CreateChild("Crowd");
    auto& grid = crowd.AddComponent<HorizontalGrid>();
    for (const glm::vec2& offset : kCrowdSpots) {
        engine::Node& spot = crowd.CreateChild("Spot");
        // The spots are flat pairs, so the second number becomes z: (-1.45, 3.0) stands at (-1.45,
        // 0, 3.0).
        spot.SetLocalPosition({offset.x, 0.0f, offset.y});
        grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
    }
    auto& visitors = crowd.AddComponent<VisitorsController>();
    visitors.dependencyContainerSO = &registry;
    visitors.horizontalGrid = &grid;
    visitors.watched = &node;

    engine::Node& guardPoint = *look.guardPoint;
    // The guard below is built with the same offset; change both together, or he starts away from
    // his waiting point.
    guardPoint.SetLocalPosition(kGuardOffset);

    auto& pillar = node.AddComponent<BurningPillar>();
    pillar.dependencyContainerSO = &registry;
    pillar.playerStorageSO = &assets.playerStorage;
    pillar.gameStorageSO = &assets.gameStorage;
    pillar.resourcesStorageSO = &assets.resourcesStorage;
    pillar.minRadiusDropCoins = kCoinsMinRadius;
    pillar.radiusDropCoins = kCoinsMaxRadius;
    pillar.cameraZoomDefault = kZoomDefault;
    pillar.cameraZoomBurning = kZoomBurning;
    pillar.GuardMinionPoint = &guardPoint;
    pillar.prisonParentPoint = look.standPoint;
    pillar.progressBar = &HubBarsContent::BuildProgressBar(node, registry, {0.0f, kBarHeight, 0.0f});
    pillar.particleSystemFire = look.fire;
    pillar.visitorsController = &visitors;
    pillar.eventTrigger = &lightingZone;
    pillar.visitorsReactions = ReactionIcons::All();
    pillar.SetParentZone(&zone);

    Built built;
    built.pillar = &pillar;
    // With the pillar at (10, 0, 5) in the hub, the guard starts at (11.3, 0, 3).
    built.guard = &HubWorkersContent::BuildGuard(zone, assets, pillar, hubPosition + kGuardOffset);
    return built;
}
