#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class BarEventZone;
class DependencyContainer;

// The first hub: a floor, outer walls, the hero's spawn point and two floor zones. The zones own
// nothing yet, so the hub logs each firing and counts them.
class HubContent : public engine::Component {
public:
    static constexpr float kHalfSize = 14.0f;
    static constexpr float kWallHeight = 1.5f;
    static constexpr float kWallThickness = 1.0f;
    static constexpr float kZoneRadius = 1.2f;

    // Fills `hub` (a fresh node, normally made by Scene::Instantiate) and returns its component.
    static HubContent& Build(engine::Node& hub, DependencyContainer& registry);

    engine::Node* HeroSpawn() const { return heroSpawn; }
    const std::vector<BarEventZone*>& Zones() const { return zones; }
    // Firings of every zone since the hub was made.
    int ZonesFired() const { return zonesFired; }

    void OnEnable() override;
    void OnDisable() override;

private:
    BarEventZone& AddZone(engine::Node& hub, DependencyContainer& registry, std::string name,
                          glm::vec3 position, bool pulsation);
    void ZoneFired(const BarEventZone& zone);

    engine::Node* heroSpawn = nullptr;
    std::vector<BarEventZone*> zones;
    int zonesFired = 0;
};
