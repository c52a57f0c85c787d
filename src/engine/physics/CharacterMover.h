#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A walking character's upright capsule, moved with collision. It is also a solid capsule collider,
// so it enters other nodes' triggers. The default centre puts the node at the capsule's feet.
// Solids stop the body's radius; triggers are entered by a capsule of the trigger radius, which may
// be narrower (a wide-armed body still steps into a floor zone only with its feet).
class CharacterMover : public Collider {
public:
    CharacterMover() {
        SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
        nearby.reserve(64);
    }

    float Radius() const { return radius; }
    void SetRadius(float value) { ChangeSetting(radius, value); }
    float Height() const { return height; }
    void SetHeight(float value) { ChangeSetting(height, value); }
    // 0: the body's radius.
    float TriggerRadius() const { return triggerRadius > 0.0f ? triggerRadius : radius; }
    void SetTriggerRadius(float value) { ChangeSetting(triggerRadius, value); }

    // Moves the node by `delta` (world units), sliding along solid colliders and standing on the
    // world's floor plane. Does nothing while the mover is disabled or its node inactive.
    void Move(const glm::vec3& delta);
    // The last Move ended touching the floor or standing on a solid.
    bool IsGrounded() const { return grounded; }
    // Displacement of the last Move divided by the frame time.
    const glm::vec3& Velocity() const { return velocity; }

    // The trigger capsule: what the physics world pairs with triggers.
    WorldShape GetWorldShape() const override;
    // The body's capsule: what solids stop.
    WorldShape BodyShape() const;

private:
    float radius = 0.5f;
    float height = 2.0f;
    float triggerRadius = 0.0f;
    bool grounded = false;
    glm::vec3 velocity{0.0f};
    std::vector<WorldShape> nearby;  // scratch of Move, keeps its capacity
};

}  // namespace engine
