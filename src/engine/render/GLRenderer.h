#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/MeshKind.h"
#include "engine/render/ScaledFramebuffer.h"

namespace engine {

class QuadBatch;
class RenderQueue;
class Sprite;
struct QuadRange;

// Draws a RenderQueue with OpenGL 3.3 core or OpenGL ES 3.0 (WebGL 2 in the browser) into the current
// framebuffer. Needs a current context for its whole life.
class GLRenderer {
public:
    GLRenderer() = default;
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Compiles the shaders and uploads the shapes; false (logged) when the context cannot.
    bool Init();
    void Draw(const RenderQueue& queue, glm::ivec2 drawableSize);
    // Below 1, the world is drawn at `scale` of the drawable's pixels, at `samples` per pixel, and
    // stretched to it; the interface is drawn on top at the full size. At 1 everything is drawn
    // straight into the drawable, anti-aliased as its own framebuffer is.
    void SetWorldScale(float scale, int samples);
    // The size of the framebuffer the last frame's world was drawn into.
    glm::ivec2 WorldSize() const { return worldSize; }
    // Draws a speck with every program and state combination a frame of `drawableSize` uses, so
    // that none is compiled in play: into the back buffer, which the next Draw clears, and with a
    // world scale below 1 into the world's framebuffer too, which is then resolved and stretched.
    void Warm(glm::ivec2 drawableSize);
    // How often the scaled world's framebuffer was made (0 while the world is drawn at full size).
    int WorldBufferRemakes() const { return scaled.Remakes(); }
    // The framebuffer as RGBA rows from the top.
    void ReadPixels(glm::ivec2 size, std::vector<std::uint8_t>& rgba) const;

    int DrawCalls() const { return drawCalls; }

private:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Texture {
        unsigned id = 0;
        std::uint64_t revision = 0;
    };

    unsigned Program(const char* vertex, const char* fragment);
    // Every program in every state combination, as a speck into the bound framebuffer.
    void DrawSpecks();
    // New storage for the bound array buffer, at least `bytes` (growing `capacity`).
    static void Orphan(std::size_t bytes, std::size_t& capacity);
    void BindInstances(const MeshBuffers& mesh, std::size_t byteOffset) const;
    unsigned SpriteTexture(const Sprite& sprite);
    void UploadFont(const RenderQueue& queue);
    // A quad program with its two texture units and vertex array, as both quad paths draw them.
    void BindQuadProgram(unsigned program) const;
    // Whether the range holds only plain colours and sprites (no text, shapes or glows).
    static bool OnlyColoursAndSprites(const QuadBatch& batch, const QuadRange& range);
    void DrawQuads(const RenderQueue& queue, bool worldPass, int firstVertex);
    void DrawWorld(const RenderQueue& queue);

    bool desktop = true;
    unsigned meshProgram = 0, shadowProgram = 0, quadProgram = 0, plainQuadProgram = 0;
    int meshViewProjection = -1, meshLit = -1, meshLight = -1, meshSun = -1, meshSky = -1, meshGround = -1;
    int shadowViewProjection = -1;
    int quadProjection = -1, plainQuadProjection = -1;
    std::array<MeshBuffers, static_cast<std::size_t>(MeshKind::Count)> meshes{};
    unsigned instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    unsigned quadVao = 0, quadBuffer = 0;
    std::size_t quadCapacity = 0;
    unsigned fontTexture = 0;
    std::uint64_t fontRevision = 0;
    unsigned whiteTexture = 0;
    std::unordered_map<const Sprite*, Texture> sprites;
    std::vector<std::uint8_t> scratch;
    int drawCalls = 0;
    float worldScale = 1.0f;
    int worldSamples = 0;
    ScaledFramebuffer scaled;
    glm::ivec2 worldSize{0, 0};
};

}  // namespace engine
