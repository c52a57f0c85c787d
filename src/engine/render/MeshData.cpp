/*
 * Builds flat-shaded triangle lists and can rewrite them with fewer vertices. The Add methods
 * compute a face normal and push fresh vertices carrying it, so faces share none at this stage.
 * SharedCorners then merges corners by position and relies on flat attributes coming from a
 * triangle's last corner: only that vertex has to carry the right normal.
 */
#include "engine/render/MeshData.h"

#include <array>
#include <map>

#include <glm/geometric.hpp>

namespace engine {

// The cross product's length is twice the triangle's area; a triangle with next to none gets an
// upward normal instead of a division by zero.
glm::vec3 MeshData::FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    return length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Indices are 16-bit, so a mesh must stay within 65536 vertices for the result to name the new
// one.
std::uint16_t MeshData::Push(const glm::vec3& position, const glm::vec3& normal) {
    vertices.push_back({position, normal});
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
    indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
}

// The first wedge's normal serves the whole fan, so the centre and rim must lie in one plane.
// Fewer than three rim points add nothing.
void MeshData::AddFan(const glm::vec3& center, const std::vector<glm::vec3>& rim) {
    if (rim.size() < 3) return;
    const glm::vec3 normal = FaceNormal(center, rim[0], rim[1]);
    const std::uint16_t c = Push(center, normal);
    const std::uint16_t first = static_cast<std::uint16_t>(vertices.size());
    for (const glm::vec3& p : rim)
        Push(p, normal);
    const auto n = static_cast<std::uint16_t>(rim.size());
    for (std::uint16_t i = 0; i < n; ++i) {
        // The modulo closes the fan: with four rim points the last triangle runs from point 3 back
        // to point 0.
        indices.insert(indices.end(), {c, static_cast<std::uint16_t>(first + i),
                                       static_cast<std::uint16_t>(first + (i + 1) % n)});
    }
}

MeshData MeshData::SharedCorners() const {
    MeshData out;
    // Each position's vertices so far; a vertex whose normal is still open can take any face's.
    // Positions are the same when their coordinates compare equal (-0 is 0: a lathe's cap centre is
    // both).
    using Key = std::array<float, 3>;
    std::map<Key, std::vector<std::uint16_t>> at;
    // Runs parallel to out.vertices; both grow only through `add`.
    std::vector<bool> open;
    const auto key = [](const glm::vec3& p) { return Key{p.x, p.y, p.z}; };
    const auto add = [&](const glm::vec3& p, const glm::vec3& n, bool isOpen) {
        out.vertices.push_back({p, n});
        open.push_back(isOpen);
        return static_cast<std::uint16_t>(out.vertices.size() - 1);
    };
    // One open vertex per distinct position, so every list used below has a front. Its normal is a
    // placeholder until a triangle claims it.
    for (const Vertex& v : vertices) {
        std::vector<std::uint16_t>& list = at[key(v.position)];
        if (list.empty()) list.push_back(add(v.position, v.normal, true));
    }
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::array<const Vertex*, 3> corner{&vertices[indices[t]], &vertices[indices[t + 1]],
                                                  &vertices[indices[t + 2]]};
        // Takes the face normal from one corner, which holds because the Add methods give all
        // corners of a face the same one.
        const glm::vec3 normal = corner[2]->normal;
        // The last corner first, so a triangle is turned only when that saves a vertex.
        constexpr int kTry[3] = {2, 0, 1};
        int last = -1;
        std::uint16_t provoking = 0;
        // The first pass looks for a vertex already claimed with exactly this normal, the second
        // for an open one. Reuse comes first so that open vertices are left for other faces. A
        // lone quad 0,1,2, 0,2,3 claims vertex 2 for its first triangle, and the second finds it
        // again and becomes 3,0,2.
        for (int pass = 0; pass < 2 && last < 0; ++pass) {
            for (const int c : kTry) {
                for (const std::uint16_t id : at[key(corner[static_cast<std::size_t>(c)]->position)]) {
                    const bool fits = pass == 0 ? !open[id] && out.vertices[id].normal == normal : open[id];
                    if (!fits) continue;
                    last = c;
                    provoking = id;
                    break;
                }
                if (last >= 0) break;
            }
        }
        // All three corners are claimed by other normals, so the last position gets one more
        // vertex.
        if (last < 0) {
            last = 2;
            provoking = add(corner[2]->position, normal, false);
            at[key(corner[2]->position)].push_back(provoking);
        }
        out.vertices[provoking].normal = normal;
        open[provoking] = false;
        // Starts just after the chosen corner and ends on it, a rotation that keeps the winding:
        // for last = 0 the order is 1, 2, 0. The other two corners supply only positions, so the
        // front vertex will do whatever its normal.
        for (int i = 1; i <= 3; ++i) {
            const int c = (last + i) % 3;
            out.indices.push_back(c == last ? provoking
                                            : at[key(corner[static_cast<std::size_t>(c)]->position)].front());
        }
    }
    return out;
}

}  // namespace engine
