#pragma once

#include <glm/vec3.hpp>

namespace engine {

// Result of a nearest-point query.
struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
