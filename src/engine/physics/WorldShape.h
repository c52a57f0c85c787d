#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

enum class ShapeKind { Sphere, Capsule, Box };

// A collider's shape placed in the world (node transform and scale applied).
// Sphere: `a` centre, `radius`. Capsule: segment `a`..`b`, `radius`. Box: `a` centre, `halfExtents`
// along the box's own axes, `rotation`.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    glm::vec3 halfExtents{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
