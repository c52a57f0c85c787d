#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Triangles on the CPU, flat shaded: every face has its own vertices carrying the face normal.
// Triangles wind so that (b - a) x (c - a) points out of the shape.
class MeshData {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;

    // A flat triangle or a flat quad (a, b, c, d in winding order).
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);
    // A flat convex polygon fanned from its centre; points in winding order.
    void AddFan(const glm::vec3& center, const std::vector<glm::vec3>& rim);

    // The same triangles, wound the same way, with corners of one position shared between faces:
    // each triangle is turned so that its last corner (where flat attributes are taken from) is a
    // vertex carrying its own face's normal. A GPU then shades a shape's vertices about once
    // instead of once per face they touch.
    MeshData SharedCorners() const;

private:
    std::uint16_t Push(const glm::vec3& position, const glm::vec3& normal);
    static glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
};

}  // namespace engine
