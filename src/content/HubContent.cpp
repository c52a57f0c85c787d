#include "content/HubContent.h"

#include "content/ContentParts.h"
#include "content/FloorZoneContent.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "hub/BarEventZoneCircle.h"

namespace {

constexpr engine::Color kGround = engine::Color::Hex(0x6E8B4E);
constexpr engine::Color kStone = engine::Color::Hex(0x8A8178);
constexpr engine::Color kMeadow = engine::Color::Hex(0x5C7A40);
constexpr float kMeadowSize = 160.0f;
constexpr engine::Color kMarker = engine::Color::Hex(0xFFF1D6, 0.55f);
constexpr engine::Color kEmber = engine::Color::Hex(0xFF8A2B, 0.85f);

void Wall(engine::Node& hub, const char* name, glm::vec3 position, glm::vec3 size) {
    engine::Node& wall = hub.CreateChild(name);
    wall.SetLocalPosition(position);
    wall.AddComponent<engine::BoxCollider>().size = size;
    ContentParts::AddMesh(wall, engine::MeshKind::Box, kStone, size);
}

}  // namespace

HubContent& HubContent::Build(engine::Node& hub, DependencyContainer& registry) {
    auto& content = hub.AddComponent<HubContent>();

    engine::Node& floor = hub.CreateChild("Floor");
    ContentParts::AddMesh(floor, engine::MeshKind::Plane, kGround,
                          {kHalfSize * 2.0f, 1.0f, kHalfSize * 2.0f});
    // The country around the walls, so the camera never looks past the edge of the world.
    engine::Node& meadow = hub.CreateChild("Meadow");
    meadow.SetLocalPosition({0.0f, -0.03f, 0.0f});
    ContentParts::AddMesh(meadow, engine::MeshKind::Plane, kMeadow, {kMeadowSize, 1.0f, kMeadowSize});

    const float edge = kHalfSize + kWallThickness * 0.5f;
    const float length = kHalfSize * 2.0f + kWallThickness * 2.0f;
    const float y = kWallHeight * 0.5f;
    Wall(hub, "WallNorth", {0, y, edge}, {length, kWallHeight, kWallThickness});
    Wall(hub, "WallSouth", {0, y, -edge}, {length, kWallHeight, kWallThickness});
    Wall(hub, "WallEast", {edge, y, 0}, {kWallThickness, kWallHeight, length});
    Wall(hub, "WallWest", {-edge, y, 0}, {kWallThickness, kWallHeight, length});

    content.heroSpawn = &hub.CreateChild("HeroSpawn");
    content.heroSpawn->SetLocalPosition({0.0f, 0.0f, -6.0f});

    content.AddZone(hub, registry, "ZoneWest", {-5.0f, 0.0f, 3.0f}, true);
    content.AddZone(hub, registry, "ZoneEast", {5.0f, 0.0f, 3.0f}, false);
    return content;
}

BarEventZone& HubContent::AddZone(engine::Node& hub, DependencyContainer& registry, std::string name,
                                  glm::vec3 position, bool pulsation) {
    engine::Node& node = hub.CreateChild(std::move(name));
    node.SetLocalPosition(position);
    BarEventZone& zone = FloorZoneContent::Build(node, registry, kZoneRadius, {kMarker, kEmber}, pulsation);
    zones.push_back(&zone);
    return zone;
}

void HubContent::OnEnable() {
    for (BarEventZone* zone : zones) {
        zone->OnInteractedAction.AddListener(this, [this, zone] { ZoneFired(*zone); });
    }
}

void HubContent::OnDisable() {
    for (BarEventZone* zone : zones)
        zone->OnInteractedAction.RemoveListener(this);
}

void HubContent::ZoneFired(const BarEventZone& zone) {
    ++zonesFired;
    engine::Log::Info("Floor zone " + zone.GetNode().Name() + " fired");
}
