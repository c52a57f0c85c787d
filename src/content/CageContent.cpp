/*
 * Builds a cage under a zone's container and cuts its walls out of the navigation geometry the
 * caller collects. Walls makes two versions of the barrier: colliders that close all four sides,
 * and navigation boxes that leave a gap at the door. Build then adds the grid of spots, the
 * unloading zone and the capacity bar, and finally the Cage component, which is wired to all of
 * them.
 */
#include "content/CageContent.h"

#include <memory>

#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/HubBarsContent.h"
#include "content/Palette.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/Cage.h"
#include "hub/CapacityBar.h"
#include "hub/HorizontalGrid.h"
#include "hub/Zone.h"

namespace {

constexpr float kWallHeight = 2.2f;
constexpr float kWallThickness = 0.3f;
// Positions from the cage's centre, back row first; the front has negative z. The inner front
// spots stand 1.8 apart, against 1.1 between neighbours in the back, which makes the aisle.
constexpr glm::vec3 kSpots[] = {{-1.65f, 0.0f, 0.8f}, {-0.55f, 0.0f, 0.8f},  {0.55f, 0.0f, 0.8f},
                                {1.65f, 0.0f, 0.8f},  {-1.7f, 0.0f, -0.55f}, {-0.9f, 0.0f, -0.55f},
                                {0.9f, 0.0f, -0.55f}, {1.7f, 0.0f, -0.55f}};

// A wall of bars the hero cannot pass (local centre and full size).
void Blocker(engine::Node& cage, glm::vec3 centre, glm::vec3 size) {
    engine::Node& wall = cage.CreateChild("Blocker");
    // Centres are given at floor level; raising them by half the height, 1.1, stands the wall on
    // the floor.
    wall.SetLocalPosition(centre + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f));
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
}

// Takes the same cage-local centre and full size as Blocker, but stores a centre shifted by
// hubCentre and half the size.
void Cut(engine::NavAreaGeometry& navigation, glm::vec3 hubCentre, glm::vec3 centre, glm::vec3 size) {
    navigation.boxes.push_back(
        {hubCentre + centre + glm::vec3(0.0f, kWallHeight * 0.5f, 0.0f), size * 0.5f, 0.0f});
}

void Walls(engine::Node& cage, engine::NavAreaGeometry& navigation, glm::vec3 hubCentre) {
    const float w = CageContent::kHalfWidth;
    const float d = CageContent::kHalfDepth;
    const glm::vec3 back{0.0f, 0.0f, d};
    const glm::vec3 across{w * 2.0f, kWallHeight, kWallThickness};
    const glm::vec3 along{kWallThickness, kWallHeight, d * 2.0f};
    for (const auto& [centre, size] : {std::pair{back, across}, std::pair{glm::vec3(-w, 0, 0), along},
                                       std::pair{glm::vec3(w, 0, 0), along}}) {
        Blocker(cage, centre, size);
        Cut(navigation, hubCentre, centre, size);
    }
    // The front: solid for the hero, open at the door for the walking witches.
    Blocker(cage, {0.0f, 0.0f, -d}, across);
    // Length of the wall on either side of the door. With w 3 and a door of 2.4 it is 1.8, centred
    // at 2.1 from the middle, so each piece runs from 1.2 to 3.
    const float piece = w - CageContent::kNavigationDoor * 0.5f;
    for (float side : {-1.0f, 1.0f})
        Cut(navigation, hubCentre, {side * (w - piece * 0.5f), 0.0f, -d},
            {piece, kWallHeight, kWallThickness});
}

}  // namespace

Cage& CageContent::Build(Zone& zone, GameAssets& assets, const Layout& layout,
                         engine::NavAreaGeometry& navigation) {
    engine::Node& node = zone.container->CreateChild("Cage" + std::to_string(layout.id));
    node.SetLocalPosition(layout.centre);
    // Agrees with the node's real position only while the container sits at the zone's position,
    // unturned and unscaled; otherwise the navigation cuts would miss the walls.
    const glm::vec3 hubCentre = zone.GetNode().Position() + layout.centre;
    const HubModels::CageLook look = HubModels::Cage(node);
    Walls(node, navigation, hubCentre);

    // Four spots along the back, and four in front that leave an aisle to the door in the middle,
    // so a witch in the back can always walk out between the others.
    auto& grid = node.AddComponent<HorizontalGrid>();
    for (const glm::vec3& at : kSpots) {
        engine::Node& spot = node.CreateChild("Spot");
        spot.SetLocalPosition(at);
        // The grid owns its points through unique pointers, so their addresses hold while the
        // vector grows.
        grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
    }

    engine::Node& zoneNode = node.CreateChild("UnloadZone");
    zoneNode.SetLocalPosition(kZoneOffset);
    BarEventZone& unload =
        FloorZoneContent::Build(zoneNode, assets.dependencyContainer, kZoneRadius,
                                {Palette::Text.WithAlpha(0.6f), Palette::Positive.WithAlpha(0.85f)}, false);
    look.guardPoint->SetLocalPosition(kGuardOffset);

    auto& cage = node.AddComponent<Cage>();
    // The cage stores addresses of members of assets, so assets must outlive it.
    cage.dependencyContainerSO = &assets.dependencyContainer;
    cage.gameStorageSO = &assets.gameStorage;
    cage.playerStorageSO = &assets.playerStorage;
    cage.CageID = layout.id;
    cage.targetResourcesTypes = layout.kinds;
    cage.eventZone = &unload;
    // At 3.2 the bar floats one unit above the top of the walls.
    cage.capacityBar =
        &HubBarsContent::BuildCapacityBar(node, assets.dependencyContainer, {0, kWallHeight + 1.0f, 0});
    cage.horizontalGrid = &grid;
    cage.doorTransform = look.door;
    cage.GuardPoint = look.guardPoint;
    cage.SetParentZone(&zone);
    return cage;
}
