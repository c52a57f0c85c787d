#pragma once

#include <glm/vec3.hpp>

// World-space bars turn towards the camera: the Euler angles of the look rotation from the camera
// to the bar, with the yaw dropped when asked.
class WorldBarFacing {
public:
    static glm::vec3 Rotation(const glm::vec3& cameraPosition, const glm::vec3& ownPosition, bool dropYaw);
};
