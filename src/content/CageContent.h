#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"

namespace engine {
class Node;
struct NavAreaGeometry;
}  // namespace engine
class Cage;
class GameAssets;
class Zone;

// A cage in a cage zone's content: bars on three sides and a swinging door facing the lane, eight
// spots inside, the unloading floor zone in front of the door, the guards' pick-up point and the
// capacity bar over the roof. Its bars cut the hub's navigation mesh; the door gap stays open.
class CageContent {
public:
    struct Layout {
        int id = 0;
        glm::vec3 centre{0.0f};
        std::vector<ResourceType> kinds;
    };

    static constexpr float kHalfSize = 2.25f;
    static constexpr float kDoorWidth = 2.2f;
    static constexpr float kZoneRadius = 1.2f;
    static constexpr float kZoneOffset = 4.1f;   // unloading zone, west of the centre
    static constexpr float kGuardOffset = 2.9f;  // guard point, just outside the door

    static Cage& Build(Zone& zone, GameAssets& assets, const Layout& layout, engine::NavAreaGeometry& navigation);
};
