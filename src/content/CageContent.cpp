#include "content/CageContent.h"

#include <memory>

#include "content/ContentParts.h"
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

constexpr float kBarHeight = 2.2f;
constexpr float kBarThickness = 0.3f;

// One solid side of bars: a collider for the hero and a cut in the navigation mesh.
void BarWall(engine::Node& cage, engine::NavAreaGeometry& navigation, glm::vec3 hubCentre, glm::vec3 local,
             glm::vec3 size) {
    engine::Node& wall = cage.CreateChild("Bars");
    wall.SetLocalPosition(local + glm::vec3(0.0f, kBarHeight * 0.5f, 0.0f));
    wall.AddComponent<engine::BoxCollider>().size = size;
    const bool alongX = size.x > size.z;
    const float length = alongX ? size.x : size.z;
    ContentParts::MeshPart(wall, "Rail", engine::MeshKind::Box, Palette::Iron, {0, kBarHeight * 0.5f - 0.1f, 0},
                           {alongX ? length : 0.2f, 0.2f, alongX ? 0.2f : length});
    for (float t = -length * 0.5f; t <= length * 0.5f + 0.01f; t += 0.5f) {
        ContentParts::MeshPart(wall, "Bar", engine::MeshKind::Cylinder, Palette::Iron,
                               alongX ? glm::vec3(t, 0, 0) : glm::vec3(0, 0, t), {0.1f, kBarHeight, 0.1f});
    }
    navigation.boxes.push_back({hubCentre + local + glm::vec3(0.0f, kBarHeight * 0.5f, 0.0f), size * 0.5f, 0.0f});
}

}  // namespace

Cage& CageContent::Build(Zone& zone, GameAssets& assets, const Layout& layout, engine::NavAreaGeometry& navigation) {
    engine::Node& node = zone.container->CreateChild("Cage" + std::to_string(layout.id));
    node.SetLocalPosition(layout.centre);
    const glm::vec3 hubCentre = zone.GetNode().Position() + layout.centre;

    ContentParts::MeshPart(node, "Slab", engine::MeshKind::Box, Palette::StoneDark, {0, 0.04f, 0},
                           {kHalfSize * 2.0f + 0.4f, 0.08f, kHalfSize * 2.0f + 0.4f});
    ContentParts::MeshPart(node, "Roof", engine::MeshKind::Box, Palette::WoodDark, {0, kBarHeight + 0.1f, 0},
                           {kHalfSize * 2.0f + 0.6f, 0.2f, kHalfSize * 2.0f + 0.6f});
    const float side = kHalfSize * 2.0f;
    BarWall(node, navigation, hubCentre, {0, 0, kHalfSize}, {side, kBarHeight, kBarThickness});
    BarWall(node, navigation, hubCentre, {0, 0, -kHalfSize}, {side, kBarHeight, kBarThickness});
    BarWall(node, navigation, hubCentre, {kHalfSize, 0, 0}, {kBarThickness, kBarHeight, side});
    // The door side faces west, towards the lane; the door fills the middle of it.
    const float piece = (side - kDoorWidth) * 0.5f;
    const float pieceCentre = kDoorWidth * 0.5f + piece * 0.5f;
    BarWall(node, navigation, hubCentre, {-kHalfSize, 0, pieceCentre}, {kBarThickness, kBarHeight, piece});
    BarWall(node, navigation, hubCentre, {-kHalfSize, 0, -pieceCentre}, {kBarThickness, kBarHeight, piece});

    // Hinged at its south edge, so turning it about y swings it open into the lane.
    engine::Node& hinge = node.CreateChild("Door");
    hinge.SetLocalPosition({-kHalfSize, 0.0f, -kDoorWidth * 0.5f});
    for (float t = 0.25f; t < kDoorWidth; t += 0.5f)
        ContentParts::MeshPart(hinge, "DoorBar", engine::MeshKind::Cylinder, Palette::Iron,
                               {0, kBarHeight * 0.5f, t}, {0.1f, kBarHeight * 0.9f, 0.1f});
    ContentParts::MeshPart(hinge, "DoorRail", engine::MeshKind::Box, Palette::Accent, {0, kBarHeight * 0.8f, kDoorWidth * 0.5f},
                           {0.15f, 0.15f, kDoorWidth});

    auto& grid = node.AddComponent<HorizontalGrid>();
    for (float x : {-0.9f, 0.9f}) {
        for (float z : {-1.55f, -0.52f, 0.52f, 1.55f}) {
            engine::Node& spot = node.CreateChild("Spot");
            spot.SetLocalPosition({x, 0.0f, z});
            grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
        }
    }

    engine::Node& zoneNode = node.CreateChild("UnloadZone");
    zoneNode.SetLocalPosition({-kZoneOffset, 0.0f, 0.0f});
    BarEventZone& unload = FloorZoneContent::Build(zoneNode, assets.dependencyContainer, kZoneRadius,
                                                   {Palette::Text.WithAlpha(0.6f), Palette::Positive.WithAlpha(0.85f)},
                                                   false);
    engine::Node& guardPoint = node.CreateChild("GuardPoint");
    guardPoint.SetLocalPosition({-kGuardOffset, 0.0f, 0.0f});

    auto& cage = node.AddComponent<Cage>();
    cage.dependencyContainerSO = &assets.dependencyContainer;
    cage.gameStorageSO = &assets.gameStorage;
    cage.playerStorageSO = &assets.playerStorage;
    cage.CageID = layout.id;
    cage.targetResourcesTypes = layout.kinds;
    cage.eventZone = &unload;
    cage.capacityBar = &HubBarsContent::BuildCapacityBar(node, assets.dependencyContainer, {0, kBarHeight + 1.0f, 0});
    cage.horizontalGrid = &grid;
    cage.doorTransform = &hinge;
    cage.openedDoorRotation = {0.0f, -90.0f, 0.0f};  // outwards, into the lane
    cage.GuardPoint = &guardPoint;
    cage.SetParentZone(&zone);
    return cage;
}
