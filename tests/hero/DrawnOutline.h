#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

// What the player sees of a node, read from the meshes the renderer draws: the corners of every
// drawn triangle in world space, and where its edges cross the height `top`. Of a low-poly shape
// cut at that height, these are the points that reach farthest.
inline void DrawnPointsBelow(const engine::MeshRenderer& part, float top, std::vector<glm::vec3>& out) {
    glm::mat4 model = part.GetNode().LocalToWorld();
    model = glm::translate(model, part.offset);
    model *= glm::mat4_cast(engine::Node::QuatFromEuler(part.rotation));
    model = glm::scale(model, part.size);
    const engine::MeshData mesh = engine::MeshBuilder::Build(part.mesh);
    const auto world = [&](std::uint16_t index) {
        return glm::vec3(model * glm::vec4(mesh.vertices[index].position, 1.0f));
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 corners[3] = {world(mesh.indices[i]), world(mesh.indices[i + 1]), world(mesh.indices[i + 2])};
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& a = corners[k];
            const glm::vec3& b = corners[(k + 1) % 3];
            if (a.y <= top) out.push_back(a);
            if ((a.y - top) * (b.y - top) < 0.0f) out.push_back(a + (b - a) * ((top - a.y) / (b.y - a.y)));
        }
    }
}

// The parts of `node` and its children that are drawn now.
inline std::vector<const engine::MeshRenderer*> ShownParts(const engine::Node& node) {
    std::vector<engine::MeshRenderer*> parts;
    node.GetComponentsInChildren(parts);
    std::vector<const engine::MeshRenderer*> shown;
    for (const engine::MeshRenderer* part : parts) {
        if (part->IsActiveAndEnabled() && part->color.a > 0.0f) shown.push_back(part);
    }
    return shown;
}

// The farthest a point lies from the upright axis through `axis`, across the floor.
inline float ReachFrom(const glm::vec3& axis, const std::vector<glm::vec3>& points) {
    float reach = 0.0f;
    for (const glm::vec3& p : points)
        reach = std::max(reach, std::hypot(p.x - axis.x, p.z - axis.z));
    return reach;
}
