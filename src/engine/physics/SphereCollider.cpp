/*
 * Places the sphere in the world: its centre takes the node's whole transform, its radius only the
 * scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

WorldShape SphereCollider::GetWorldShape() const {
    const Node& node = GetNode();
    // Mirrored nodes have negative scale, which mustn't shrink the radius.
    const glm::vec3 scale = glm::abs(node.LossyScale());
    WorldShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.a = shape.b = node.TransformPoint(Center());
    // Scale (1, 3, 2) turns radius 0.5 into 1.5.
    shape.radius = radius * std::max({scale.x, scale.y, scale.z});
    return shape;
}

}  // namespace engine
