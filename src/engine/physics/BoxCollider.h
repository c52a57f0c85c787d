#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box (walls, blocks) aligned with the node's axes; `size` is the full size, scaled by the node.
class BoxCollider : public Collider {
public:
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) { ChangeSetting(size, value); }

    WorldShape GetWorldShape() const override;

private:
    glm::vec3 size{1.0f};
};

}  // namespace engine
