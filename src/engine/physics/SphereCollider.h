#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the node's largest scale axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    WorldShape GetWorldShape() const override;
    glm::vec4 ShapeSize() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
};

}  // namespace engine
