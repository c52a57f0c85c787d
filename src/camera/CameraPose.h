#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Where a camera is, where it looks and how much it sees.
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float orthographicSize = 10.0f;

    // Position and size move linearly, the rotation along the shortest arc.
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);
};
