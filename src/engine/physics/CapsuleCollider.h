#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the node's up axis. `height` is the full height, end caps included; a height below
// twice the radius makes a sphere. The radius scales with the larger of the x and z scale.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    WorldShape GetWorldShape() const override;
    glm::vec4 ShapeSize() const override { return {radius, height, 0.0f, 0.0f}; }
};

}  // namespace engine
