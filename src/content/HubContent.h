#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class BarEventZone;
class BurningPillar;
class Cage;
class GameAssets;
class TorchPlace;
class UpgradeBuild;
class ZonesController;

// The hub: a yard in the south with the hero's spawn and the travel gate, and north of it two lanes
// split by a wall: the fire lane in the west (six pillar zones with their guards and crowds) and
// the cage lane in the east (six cage zones). The first zone of each lane is owned from the start;
// a fence closes each lane after its last owned zone. The camera looks north, so new zones lie up
// the screen. The hub's navigation area is built with the hub.
class HubContent : public engine::Component {
public:
    // The navigation area of the hub.
    static constexpr const char* kNavigationArea = "Hub";

    static constexpr float kMinX = -21.0f;
    static constexpr float kMaxX = 12.0f;
    static constexpr float kMinZ = -16.0f;
    static constexpr float kMaxZ = 39.0f;
    static constexpr float kWallHeight = 1.5f;
    static constexpr float kWallThickness = 1.0f;
    // Zone rows: row i spans z from kRowStart + i * kRowDepth, one row per zone of each chain.
    static constexpr float kRowStart = -4.0f;
    static constexpr float kRowDepth = 7.0f;
    static constexpr int kZonesPerChain = 6;
    // The wall between the lanes starts at the end of the first row, so both first zones connect.
    static constexpr float kLaneWallX = 0.0f;
    static constexpr glm::vec3 kHeroSpawn{0.0f, 0.0f, -8.0f};

    // Fills `hub` (a fresh node, normally made by Scene::Instantiate) and returns its component.
    static HubContent& Build(engine::Node& hub, GameAssets& assets);

    // Middle of row `row` along z.
    static constexpr float RowCentre(int row) { return kRowStart + kRowDepth * (static_cast<float>(row) + 0.5f); }

    engine::Node* HeroSpawn() const { return heroSpawn; }
    // The places a new player is led to.
    Cage* FirstCage() const { return firstCage; }
    BurningPillar* FirstPillar() const { return firstPillar; }
    ::TorchPlace* TorchPlace() const { return torchPlace; }
    UpgradeBuild* UpgradeStation() const { return upgradeStation; }
    ::ZonesController* ZonesController() const { return zonesController; }
    // Every stand-still floor zone of the hub (buy spots, cages, pillars, the torch place, the upgrade
    // station), for counting firings.
    const std::vector<BarEventZone*>& Zones() const { return zones; }
    // Firings of the hub's floor zones since the hub was made.
    int ZonesFired() const { return zonesFired; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void CountFiring() { ++zonesFired; }

    engine::Node* heroSpawn = nullptr;
    Cage* firstCage = nullptr;
    BurningPillar* firstPillar = nullptr;
    ::TorchPlace* torchPlace = nullptr;
    UpgradeBuild* upgradeStation = nullptr;
    ::ZonesController* zonesController = nullptr;
    std::vector<BarEventZone*> zones;
    int zonesFired = 0;
};
