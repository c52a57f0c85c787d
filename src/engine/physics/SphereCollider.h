#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the node's largest scale axis.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) { ChangeSetting(radius, value); }

    WorldShape GetWorldShape() const override;

private:
    float radius = 0.5f;
};

}  // namespace engine
