#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "content/HubModels.h"

namespace engine {
class Node;
struct NavAreaGeometry;
}  // namespace engine
class Cage;
class GameAssets;
class Zone;

// A cage in a cage zone's content: barred walls round eight spots with the door in the front (the
// side facing the camera), the guards' pick-up point outside the door, the unloading floor zone
// beside it on the lane side and the capacity bar over the roof frame. The walls stop the hero and
// cut the hub's navigation mesh, which stays open at the door wide enough for a witch to walk out.
class CageContent {
public:
    struct Layout {
        int id = 0;
        glm::vec3 centre{0.0f};
        std::vector<ResourceType> kinds;
    };

    static constexpr float kHalfWidth = HubModels::kCageHalfWidth;
    static constexpr float kHalfDepth = HubModels::kCageHalfDepth;
    static constexpr float kZoneRadius = 1.2f;
    // The unloading zone, west of the cage (towards the lane) and a little to the front.
    static constexpr glm::vec3 kZoneOffset{-kHalfWidth - 1.7f, 0.0f, -0.6f};
    // The guards' point, a step in front of the door.
    static constexpr glm::vec3 kGuardOffset{0.0f, 0.0f, -kHalfDepth - 1.1f};
    // The walkable gap of the door in the navigation mesh (the door itself is narrower).
    static constexpr float kNavigationDoor = 2.4f;

    static Cage& Build(Zone& zone, GameAssets& assets, const Layout& layout, engine::NavAreaGeometry& navigation);
};
