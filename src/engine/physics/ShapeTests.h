#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/WorldShape.h"

namespace engine {

// Exact overlap and penetration tests between world shapes.
class ShapeTests {
public:
    // World-axis bounding box of a shape.
    static void Bounds(const WorldShape& shape, glm::vec3& min, glm::vec3& max);
    // True when the two shapes share at least one point (touching counts).
    static bool Overlap(const WorldShape& first, const WorldShape& second);
    // How far a capsule (segment a..b, radius) sinks into `other`: returns the depth (0 when apart)
    // and the unit direction that pushes the capsule out.
    static float CapsulePenetration(const glm::vec3& a, const glm::vec3& b, float radius,
                                    const WorldShape& other, glm::vec3& pushOut);
    // Closest points between segments p1..q1 and p2..q2.
    static void ClosestSegmentPoints(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                     const glm::vec3& q2, glm::vec3& onFirst, glm::vec3& onSecond);
};

}  // namespace engine
