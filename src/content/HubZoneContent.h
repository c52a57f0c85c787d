#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "core/ZoneType.h"

namespace engine {
class Node;
}
class BarEventZone;
class GameAssets;
class Zone;

// One purchasable zone of a hub chain: the zone itself, an empty content node for its cage or
// pillar, the buy spot that pays for the next zone, the fence that closes the lane after it with
// the barrier over the buy spot, and its own dotted price rectangle.
class HubZoneContent {
public:
    struct Layout {
        ::ZoneType type = ::ZoneType::Cage;
        int id = 0;
        int price = 100;
        bool defaultPurchased = false;
        glm::vec3 buySpot{0.0f};
        glm::vec3 priceRectangle{0.0f};
        // The fence across the lane after this zone: from x to x at z. None for the last zone.
        struct Fence {
            float minX = 0.0f;
            float maxX = 0.0f;
            float z = 0.0f;
        };
        std::optional<Fence> fence;
    };

    static constexpr float kBuySpotRadius = 1.0f;

    // Builds the zone under `parent`; its `container` is where the zone's content goes.
    static Zone& Build(engine::Node& parent, GameAssets& assets, const Layout& layout);
};
