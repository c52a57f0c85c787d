/*
 * Appends vertices to one array and keeps beside it a list of ranges that cover it in order
 * without gaps. Each add pushes its vertices first and then calls Extend.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::Clear() {
    vertices.clear();
    ranges.clear();
}

void QuadBatch::Extend(const Sprite* sprite, bool depthTest, int added) {
    if (!ranges.empty() && ranges.back().sprite == sprite && ranges.back().depthTest == depthTest) {
        ranges.back().count += added;
        return;
    }
    // The new vertices are already stored, so the range starts `added` before the end: 12 stored
    // and 6 added gives first = 6.
    ranges.push_back({static_cast<int>(vertices.size()) - added, added, sprite, depthTest});
}

void QuadBatch::AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                        const glm::vec4& params, const Sprite* sprite, bool depthTest) {
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kOrder)
        vertices.push_back({corners[i], uvs[i], color, params});
    Extend(sprite, depthTest, 6);
}

void QuadBatch::AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c,
                            const Sprite* sprite, bool depthTest) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    Extend(sprite, depthTest, 3);
}

}  // namespace engine
