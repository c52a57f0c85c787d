/*
 * Carries an upright capsule through a scene's solids and floor plane. Move gathers the nearby
 * solids once from PhysicsWorld, advances a local position in short steps, and pushes it out of
 * whatever it overlaps after each one. The node is written only at the end, and the velocity
 * follows from where it ended up.
 */
#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr int kResolveIterations = 4;
constexpr int kMaxSubsteps = 64;
constexpr float kContactSlop = 1e-4f;
constexpr float kGroundNormalY = 0.7f;  // about 45 degrees: steeper contacts are walls

}  // namespace

// PhysicsWorld files this shape, so other movers also collide with the trigger radius, not the
// body's.
WorldShape CharacterMover::GetWorldShape() const {
    return CapsuleShape::Upright(GetNode(), Center(), TriggerRadius(), height);
}

WorldShape CharacterMover::BodyShape() const {
    return CapsuleShape::Upright(GetNode(), Center(), radius, height);
}

void CharacterMover::Move(const glm::vec3& delta) {
    PhysicsWorld* physics = PhysicsWorld::Of(GetScene());
    if (!IsActiveAndEnabled() || physics == nullptr) return;

    Node& node = GetNode();
    const glm::vec3 start = node.Position();
    const WorldShape shape = BodyShape();
    // The capsule's ends relative to the node stay fixed during the move, so only `position` has
    // to change.
    const glm::vec3 offsetA = shape.a - start;
    const glm::vec3 offsetB = shape.b - start;
    const float bottomOffset = std::min(offsetA.y, offsetB.y) - shape.radius;
    const float floor = physics->floorHeight;

    // Short steps so a fast move cannot pass through a thin wall.
    const float length = glm::length(delta);
    // Each step is at most half a radius: radius 0.5 and length 1 give 4 steps of 0.25. Beyond 64
    // steps they grow longer instead.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(length / (0.5f * shape.radius + 1e-6f))), 1, kMaxSubsteps);
    const glm::vec3 step = delta / static_cast<float>(steps);

    // Solids the whole move can reach; the steps below test only these.
    const glm::vec3 a0 = start + offsetA, b0 = start + offsetB;
    const glm::vec3 sweepMin = glm::min(glm::min(a0, b0), glm::min(a0, b0) + delta) - glm::vec3(shape.radius);
    const glm::vec3 sweepMax = glm::max(glm::max(a0, b0), glm::max(a0, b0) + delta) + glm::vec3(shape.radius);
    physics->FindSolids(sweepMin, sweepMax, node, nearby);

    grounded = false;
    glm::vec3 position = start;
    for (int s = 0; s < steps; ++s) {
        position += step;
        // A push out of one solid can press the capsule into another, so passes repeat until none
        // pushes, four at most.
        for (int iteration = 0; iteration < kResolveIterations; ++iteration) {
            bool pushed = false;
            for (const WorldShape& solid : nearby) {
                glm::vec3 normal;
                const float depth = ShapeTests::CapsulePenetration(position + offsetA, position + offsetB,
                                                                   shape.radius, solid, normal);
                if (depth <= kContactSlop) continue;
                // Only the overlap along the normal is removed; motion along the surface remains,
                // which makes the slide.
                position += normal * depth;
                if (normal.y > kGroundNormalY) grounded = true;
                pushed = true;
            }
            const float bottom = position.y + bottomOffset;
            if (bottom <= floor + kContactSlop) {
                if (bottom < floor) position.y += floor - bottom;
                grounded = true;
            }
            if (!pushed) break;
        }
    }

    node.SetPosition(position);
    const float dt = GetScene().Time().DeltaTime();
    // Uses the distance really covered, so a blocked mover slows down; a zero frame time gives
    // zero.
    velocity = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
}

}  // namespace engine
