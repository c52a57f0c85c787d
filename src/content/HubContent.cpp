#include "content/HubContent.h"

#include <array>

#include "content/CageContent.h"
#include "content/ContentParts.h"
#include "content/FireYardContent.h"
#include "content/GameAssets.h"
#include "content/HubWorkersContent.h"
#include "content/HubZoneContent.h"
#include "content/Palette.h"
#include "content/PillarContent.h"
#include "content/UpgradeStationContent.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hub/BarEventZone.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/Zone.h"
#include "hub/ZonesController.h"

namespace {

constexpr engine::Color kGround = engine::Color::Hex(0x6E8B4E);
constexpr engine::Color kYard = engine::Color::Hex(0xB79E74);
constexpr engine::Color kMeadow = engine::Color::Hex(0x5C7A40);
constexpr float kMeadowSize = 200.0f;
constexpr float kLaneEdge = 0.5f;  // the lanes start half a unit either side of the wall between them

// Prices of the zones of each chain after the first (owned from the start). The first three are those
// of the first hub; the later ones open when a long game's pillars pay hundreds a burning.
constexpr std::array<int, HubContent::kZonesPerChain> kCagePrices{0, 100, 250, 500, 2500, 8000};
constexpr std::array<int, HubContent::kZonesPerChain> kFirePrices{0, 150, 350, 700, 3500, 10000};
// The kinds each cage takes, in priority order: the first alone takes all four, and so does each
// pair after it.
const std::array<std::vector<ResourceType>, HubContent::kZonesPerChain> kCageKinds{{
    {ResourceType::Witch_Deer, ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
     ResourceType::Witch_Wolf},
    {ResourceType::Witch_Demon, ResourceType::Witch_Deer},
    {ResourceType::Witch_Wizard, ResourceType::Witch_Wolf},
    {ResourceType::Witch_Wolf, ResourceType::Witch_Wizard},
    {ResourceType::Witch_Deer, ResourceType::Witch_Wolf, ResourceType::Witch_Demon},
    {ResourceType::Witch_Wizard, ResourceType::Witch_Demon, ResourceType::Witch_Deer},
}};

// Where things stand in the lanes, across (x).
constexpr float kPillarX = -5.0f;
constexpr float kCageX = 6.5f;
constexpr float kFireBuySpotX = -2.5f;
constexpr float kCageBuySpotX = 2.4f;
// Measured back from the far end of the row, while the price rectangle's distance below counts
// forward from the row's start. For row 0, from z -4 to 3, the buy spot lands at 1.8 and the price
// rectangle at -1.4.
constexpr float kBuySpotFromFence = 1.2f;
constexpr float kPriceFromFence = 2.6f;
constexpr float kPillarFromRowCentre = -0.5f;
constexpr float kCageFromRowCentre = 0.6f;

// The south wall stands between the camera and the yard: drawn as a kerb this high (it stops the hero at
// full height all the same), it hides nothing behind it.
constexpr float kNearWallDrawnHeight = 0.25f;

// Position is the centre of the full-height wall, for the collider and the navigation box alike;
// only the mesh changes on the near side. The offset keeps the mesh's foot on the floor: a wall
// 1.5 high drawn 0.25 high moves down by 0.625.
void Wall(engine::Node& hub, engine::NavAreaGeometry& navigation, const char* name, glm::vec3 position,
          glm::vec3 size, bool nearSide = false) {
    engine::Node& wall = hub.CreateChild(name);
    wall.SetLocalPosition(position);
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
    const float drawn = nearSide ? kNearWallDrawnHeight : size.y;
    ContentParts::AddMesh(wall, engine::MeshKind::Box, Palette::Stone, {size.x, drawn, size.z}).offset = {
        0.0f, (drawn - size.y) * 0.5f, 0.0f};
    navigation.boxes.push_back({position, size * 0.5f, 0.0f});
}

void Ground(engine::Node& hub) {
    engine::Node& floor = hub.CreateChild("Floor");
    const float width = HubContent::kMaxX - HubContent::kMinX;
    const float depth = HubContent::kMaxZ - HubContent::kMinZ;
    floor.SetLocalPosition({(HubContent::kMinX + HubContent::kMaxX) * 0.5f, 0.0f,
                            (HubContent::kMinZ + HubContent::kMaxZ) * 0.5f});
    ContentParts::AddMesh(floor, engine::MeshKind::Plane, kGround, {width, 1.0f, depth});
    engine::Node& yard = hub.CreateChild("Yard");
    // Raised 0.01 over the floor, as the meadow is sunk by 0.03, because planes at the same height
    // would flicker through each other.
    yard.SetLocalPosition({(HubContent::kMinX + HubContent::kMaxX) * 0.5f, 0.01f,
                           (HubContent::kMinZ + HubContent::kRowStart) * 0.5f});
    ContentParts::AddMesh(yard, engine::MeshKind::Plane, kYard,
                          {width, 1.0f, HubContent::kRowStart - HubContent::kMinZ});
    // The country around the walls, so the camera never looks past the edge of the world.
    engine::Node& meadow = hub.CreateChild("Meadow");
    meadow.SetLocalPosition({0.0f, -0.03f, 0.0f});
    ContentParts::AddMesh(meadow, engine::MeshKind::Plane, kMeadow, {kMeadowSize, 1.0f, kMeadowSize});
}

void Walls(engine::Node& hub, engine::NavAreaGeometry& navigation) {
    const float t = HubContent::kWallThickness;
    const float y = HubContent::kWallHeight * 0.5f;
    // Both lengths take in the wall thickness at each end, so the outer walls overlap at the
    // corners and leave no gap: 33 by 41 inside gives walls 35 and 43 long.
    const float width = HubContent::kMaxX - HubContent::kMinX + t * 2.0f;
    const float depth = HubContent::kMaxZ - HubContent::kMinZ + t * 2.0f;
    const float midX = (HubContent::kMinX + HubContent::kMaxX) * 0.5f;
    const float midZ = (HubContent::kMinZ + HubContent::kMaxZ) * 0.5f;
    Wall(hub, navigation, "WallNorth", {midX, y, HubContent::kMaxZ + t * 0.5f},
         {width, HubContent::kWallHeight, t});
    Wall(hub, navigation, "WallSouth", {midX, y, HubContent::kMinZ - t * 0.5f},
         {width, HubContent::kWallHeight, t}, true);
    Wall(hub, navigation, "WallEast", {HubContent::kMaxX + t * 0.5f, y, midZ},
         {t, HubContent::kWallHeight, depth});
    Wall(hub, navigation, "WallWest", {HubContent::kMinX - t * 0.5f, y, midZ},
         {t, HubContent::kWallHeight, depth});
    // With rows 7 deep from z -4 the wall starts at 3 and runs 22 units to the north wall, leaving
    // row 0 open between the lanes.
    const float laneWallStart = HubContent::kRowStart + HubContent::kRowDepth;
    const float laneWallLength = HubContent::kMaxZ - laneWallStart;
    Wall(hub, navigation, "LaneWall", {HubContent::kLaneWallX, y, laneWallStart + laneWallLength * 0.5f},
         {kLaneEdge * 2.0f, HubContent::kWallHeight, laneWallLength});
}

// The fence after zone `row` of a lane, or none after the last.
std::optional<HubZoneContent::Layout::Fence> FenceAfter(int row, float minX, float maxX) {
    if (row + 1 >= HubContent::kZonesPerChain) return std::nullopt;
    return HubZoneContent::Layout::Fence{minX, maxX,
                                         HubContent::kRowStart + HubContent::kRowDepth * (row + 1)};
}

// Row must lie in 0 to kZonesPerChain - 1, as it indexes the price arrays unchecked. It also
// becomes the zone's id, so ids repeat between the two chains and single out a zone only together
// with the type.
HubZoneContent::Layout ZoneLayout(ZoneType type, int row) {
    const bool cage = type == ZoneType::Cage;
    const float fenceZ = HubContent::kRowStart + HubContent::kRowDepth * static_cast<float>(row + 1);
    HubZoneContent::Layout layout;
    layout.type = type;
    layout.id = row;
    layout.defaultPurchased = row == 0;
    layout.price = (cage ? kCagePrices : kFirePrices)[row];
    layout.buySpot = {cage ? kCageBuySpotX : kFireBuySpotX, 0.0f, fenceZ - kBuySpotFromFence};
    layout.priceRectangle = {cage ? kCageX - 2.0f : kPillarX, 0.0f,
                             HubContent::kRowStart + HubContent::kRowDepth * row + kPriceFromFence};
    // Each fence spans just its own lane, from the lane wall's face to the outer wall: x 0.5 to 12
    // for cages, -21 to -0.5 for fires.
    layout.fence =
        cage ? FenceAfter(row, kLaneEdge, HubContent::kMaxX) : FenceAfter(row, HubContent::kMinX, -kLaneEdge);
    return layout;
}

}  // namespace

HubContent& HubContent::Build(engine::Node& hub, GameAssets& assets) {
    auto& content = hub.AddComponent<HubContent>();
    // Starts as the bare floor rectangle; Walls adds its boxes and the later builders get the same
    // object, so it can be handed over only after the last of them.
    engine::NavAreaGeometry navigation;
    navigation.AddFloorRectangle(kMinX, kMinZ, kMaxX, kMaxZ);
    Ground(hub);
    Walls(hub, navigation);

    content.heroSpawn = &hub.CreateChild("HeroSpawn");
    content.heroSpawn->SetLocalPosition(kHeroSpawn);
    HubWorkersContent::BuildPools(hub.CreateChild("Pools"), assets);

    auto& zones = hub.CreateChild("Zones").AddComponent<::ZonesController>();
    zones.dependencyContainerSO = &assets.dependencyContainer;
    content.zonesController = &zones;
    ZoneSet cages{ZoneType::Cage, {}};
    ZoneSet fires{ZoneType::Fire, {}};
    // Each row adds four event zones to the list: the buy spots of both lanes, the cage and the
    // pillar. With the torch place and the station that makes 18. Pushing in row order keeps a
    // zone's index in its set equal to its id.
    for (int row = 0; row < kZonesPerChain; ++row) {
        Zone& cageZone = HubZoneContent::Build(zones.GetNode(), assets, ZoneLayout(ZoneType::Cage, row));
        Cage& cage = CageContent::Build(
            cageZone, assets, {row, {kCageX, 0.0f, RowCentre(row) + kCageFromRowCentre}, kCageKinds[row]},
            navigation);
        content.zones.push_back(cageZone.eventZone);
        content.zones.push_back(cage.eventZone);
        cages.Zones.push_back(&cageZone);
        if (row == 0) content.firstCage = &cage;

        Zone& fireZone = HubZoneContent::Build(zones.GetNode(), assets, ZoneLayout(ZoneType::Fire, row));
        const PillarContent::Built pillar = PillarContent::Build(
            fireZone, assets, {row, {kPillarX, 0.0f, RowCentre(row) + kPillarFromRowCentre}}, navigation);
        content.zones.push_back(fireZone.eventZone);
        content.zones.push_back(pillar.pillar->eventTrigger);
        fires.Zones.push_back(&fireZone);
        if (row == 0) content.firstPillar = pillar.pillar;
    }
    // The local sets are moved from here, so they must be full by now and not be read again.
    zones.zones = {std::move(cages), std::move(fires)};
    // The torch place and the fire staff with their posts, in the yard by the fire lane.
    const FireYardContent::Built yard = FireYardContent::Build(hub, assets, navigation);
    content.zones.push_back(yard.torchZone);
    content.torchPlace = yard.torchPlace;
    // The upgrade station in the east of the yard, by the travel gate.
    const UpgradeStationContent::Built station = UpgradeStationContent::Build(hub, assets, navigation);
    content.zones.push_back(station.zone);
    content.upgradeStation = station.station;

    // Built while the window opens and the loading screen shows; installed at the first step.
    engine::NavigationWorld* world = engine::NavigationWorld::Of(hub.GetScene());
    // A missing navigation world is not fatal: the hub is still returned, only without its area.
    if (world == nullptr) {
        engine::Log::Warning("The hub has no navigation: the scene has no navigation world");
    } else {
        world->BuildAreaInBackground(kNavigationArea, navigation);
    }
    return content;
}

// Subscribes just the zones in the list at this moment, so the list must be filled before this
// runs.
void HubContent::OnEnable() {
    for (BarEventZone* zone : zones)
        zone->OnInteractedAction.Add(this, &HubContent::CountFiring);
}

// Goes over the same list as OnEnable, so the list must not change in between. The count itself is
// kept and goes on after the next enable.
void HubContent::OnDisable() {
    for (BarEventZone* zone : zones)
        zone->OnInteractedAction.Remove(this, &HubContent::CountFiring);
}
