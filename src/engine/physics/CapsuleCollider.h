#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the node's up axis. `height` is the full height, end caps included; a height below
// twice the radius makes a sphere. The radius scales with the larger of the x and z scale.
class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) { ChangeSetting(radius, value); }
    float Height() const { return height; }
    void SetHeight(float value) { ChangeSetting(height, value); }

    WorldShape GetWorldShape() const override;

private:
    float radius = 0.5f;
    float height = 2.0f;
};

}  // namespace engine
