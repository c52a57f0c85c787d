#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Node;
}
class CapacityBar;
class DependencyContainer;
class DottenRectangleZone;
class ProgressBar;

// The world-space widgets of the hub: a cage's row of capacity slots, a pillar's burning progress
// and the dotted price rectangle of a zone for sale.
class HubBarsContent {
public:
    static CapacityBar& BuildCapacityBar(engine::Node& parent, DependencyContainer& registry, glm::vec3 position);
    static ProgressBar& BuildProgressBar(engine::Node& parent, DependencyContainer& registry, glm::vec3 position);
    // A dashed rectangle lying on the floor with the coin icon and the missing amount.
    static DottenRectangleZone& BuildPriceRectangle(engine::Node& parent, glm::vec3 position);
};
