/*
 * Gives a drawn part its colour and its place in the world. The part is in the render list only
 * while enabled. Place composes the node's transform with the part's own offset, rotation and
 * size, and stores the matrix and a bounding radius together with the inputs they came from.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/render/RenderList.h"

namespace engine {

namespace {
// One flag serves all renderers and both accessors, so only the first unknown name is logged.
void WarnUnknownProperty(std::string_view property) {
    static bool warned = false;
    if (warned) return;
    warned = true;
    Log::Warning("MeshRenderer: unknown material property '" + std::string(property) + "' (only _Color)");
}
}  // namespace

void MeshRenderer::SetColor(std::string_view property, const Color& value) {
    if (property != kColorProperty) {
        WarnUnknownProperty(property);
        return;
    }
    color = value;
}

// An unknown name still yields the one colour there is.
Color MeshRenderer::GetColor(std::string_view property) const {
    if (property != kColorProperty) WarnUnknownProperty(property);
    return color;
}

void MeshRenderer::OnEnable() {
    RenderList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    RenderList<MeshRenderer>::Remove(this);
}

void MeshRenderer::Place() {
    const Node& node = GetNode();
    glm::mat4 model = node.LocalToWorld();
    placedVersion = node.TransformVersion();
    // Offset, then turn, then size: the size stretches the shape along its own axes, and neither
    // it nor the turn affects the offset.
    if (offset != glm::vec3(0.0f)) model = glm::translate(model, offset);
    if (rotation != glm::vec3(0.0f)) {
        // The part's own turn changes far less often than its node moves.
        if (rotation != placedRotation) placedTurn = Node::QuatFromEuler(rotation);
        model *= glm::mat4_cast(placedTurn);
    }
    placedModel = glm::scale(model, size);
    // The longest axis; one square root, as the root keeps the order of the squares.
    const auto squared = [this](int axis) {
        const glm::vec3 v(placedModel[axis]);
        return glm::dot(v, v);
    };
    // A unit box's corner lies about 0.866 from its centre, so 0.87 times the longest axis covers
    // the shape while the axes are at right angles. Size (2, 1, 1) under an unscaled node gives
    // 1.74.
    placedRadius = 0.87f * std::sqrt(std::max({squared(0), squared(1), squared(2)}));
    placedSize = size;
    placedOffset = offset;
    // Stored even when zero, so a later non-zero rotation differs from it and rebuilds placedTurn.
    placedRotation = rotation;
}

}  // namespace engine
