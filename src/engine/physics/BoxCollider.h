#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box (walls, blocks) aligned with the node's axes; `size` is the full size, scaled by the node.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    WorldShape GetWorldShape() const override;
    glm::vec4 ShapeSize() const override { return {size, 0.0f}; }
};

}  // namespace engine
