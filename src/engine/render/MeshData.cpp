/*
 * Appends flat-shaded faces to a vertex and an index list. Each face pushes its own vertices with
 * one shared normal, so neighbouring faces keep hard edges.
 */
#include "engine/render/MeshData.h"

#include <glm/geometric.hpp>

namespace engine {

glm::vec3 MeshData::FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // A triangle without area has no direction; the upward normal avoids a division by zero.
    return length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

std::uint16_t MeshData::Push(const glm::vec3& position, const glm::vec3& normal) {
    vertices.push_back({position, normal});
    // Indices have 16 bits, so a mesh can address at most 65536 vertices; beyond that the cast
    // wraps around.
    return static_cast<std::uint16_t>(vertices.size() - 1);
}

void MeshData::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = FaceNormal(a, b, c);
    indices.push_back(Push(a, n));
    indices.push_back(Push(b, n));
    indices.push_back(Push(c, n));
}

void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    // The normal of the wider diagonal split, so a quad with one collapsed edge still has one.
    const glm::vec3 n = FaceNormal(a, b, c) + FaceNormal(a, c, d);
    const float length = glm::length(n);
    const glm::vec3 normal = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const std::uint16_t i0 = Push(a, normal);
    const std::uint16_t i1 = Push(b, normal);
    const std::uint16_t i2 = Push(c, normal);
    const std::uint16_t i3 = Push(d, normal);
    // Two triangles that share the diagonal from a to c and keep the winding of the corners.
    indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
}

void MeshData::AddFan(const glm::vec3& center, const std::vector<glm::vec3>& rim) {
    if (rim.size() < 3) return;
    // The first triangle supplies the normal for the whole fan, so the rim should be flat.
    const glm::vec3 normal = FaceNormal(center, rim[0], rim[1]);
    const std::uint16_t c = Push(center, normal);
    const std::uint16_t first = static_cast<std::uint16_t>(vertices.size());
    for (const glm::vec3& p : rim)
        Push(p, normal);
    const auto n = static_cast<std::uint16_t>(rim.size());
    // The modulo closes the fan: with four rim points, the last triangle joins point 3 to point 0.
    for (std::uint16_t i = 0; i < n; ++i) {
        indices.insert(indices.end(), {c, static_cast<std::uint16_t>(first + i),
                                       static_cast<std::uint16_t>(first + (i + 1) % n)});
    }
}

}  // namespace engine
