/*
 * Makes the box's world shape from its settings and the node's transform; abs keeps a mirrored
 * scale from turning the half extents negative.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

WorldShape BoxCollider::GetWorldShape() const {
    const Node& node = GetNode();
    WorldShape shape;
    shape.kind = ShapeKind::Box;
    shape.a = node.TransformPoint(Center());
    shape.rotation = node.Rotation();
    shape.halfExtents = 0.5f * size * glm::abs(node.LossyScale());
    return shape;
}

}  // namespace engine
