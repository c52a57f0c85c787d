#pragma once

#include <vector>

#include "engine/render/QuadVertex.h"

namespace engine {

// Collects 2-D triangles in draw order, merging neighbours that share a texture and depth setting
// into one range (one draw call). Cleared every frame; its buffers keep their capacity.
class QuadBatch {
public:
    void Clear();
    // Corners in order around the quad; uvs likewise.
    void AddQuad(const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& color,
                 const glm::vec4& params, const Sprite* sprite, bool depthTest);
    void AddTriangle(const QuadVertex& a, const QuadVertex& b, const QuadVertex& c, const Sprite* sprite,
                     bool depthTest);

    const std::vector<QuadVertex>& Vertices() const { return vertices; }
    const std::vector<QuadRange>& Ranges() const { return ranges; }

private:
    void Extend(const Sprite* sprite, bool depthTest, int added);

    std::vector<QuadVertex> vertices;
    std::vector<QuadRange> ranges;
};

}  // namespace engine
