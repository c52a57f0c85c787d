/*
 * Turns a capsule's local settings into a world radius and the two end points of its inner
 * segment.
 */
#include "engine/physics/CapsuleShape.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

WorldShape CapsuleShape::Upright(const Node& node, const glm::vec3& center, float radius, float height) {
    const glm::vec3 scale = glm::abs(node.LossyScale());
    WorldShape shape;
    shape.kind = ShapeKind::Capsule;
    shape.radius = radius * std::max(scale.x, scale.z);
    // Height includes the caps: height 2 and radius 0.5 at scale 1 leave 0.5.
    const float halfSegment = std::max(0.5f * height * scale.y - shape.radius, 0.0f);
    const glm::vec3 mid = node.TransformPoint(center);
    const glm::vec3 axis = node.Up();
    shape.a = mid - axis * halfSegment;
    shape.b = mid + axis * halfSegment;
    return shape;
}

}  // namespace engine
