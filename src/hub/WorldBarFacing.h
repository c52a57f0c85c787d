#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {
class Node;
}

// World-space bars turn towards the camera: the Euler angles of the look rotation from the camera
// to the bar, with the yaw dropped when asked. A bar's facing turns it again only once the camera,
// the bar or the yaw rule has changed since it last did.
class WorldBarFacing {
public:
    static glm::vec3 Rotation(const glm::vec3& cameraPosition, const glm::vec3& ownPosition, bool dropYaw);

    void Face(engine::Node& bar, const glm::vec3& cameraPosition, bool dropYaw);

private:
    bool faced = false;
    glm::vec3 facedCamera{0.0f};
    bool droppedYaw = false;
    std::uint64_t barVersion = 0;  // the bar's transform as it was left
};
