#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/GLRenderer.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Scene;

// Draws a scene: gathers the frame on the CPU, then submits it to OpenGL.
class Renderer {
public:
    // Needs a current GL context; false (logged) when it cannot draw.
    bool Init() { return gl.Init(); }
    // `screenSize` in the UI's screen units, `drawableSize` in framebuffer pixels.
    void Render(Scene& scene, glm::vec2 screenSize, glm::ivec2 drawableSize);
    // Writes the last drawn frame (still in the framebuffer) as a PNG.
    bool Screenshot(const std::string& path, glm::ivec2 drawableSize);

    // The world at `scale` of the drawable's pixels (0.5 to 1), anti-aliased at `samples` per pixel
    // when below 1; the interface always at the full size.
    void SetWorldScale(float scale, int samples) { gl.SetWorldScale(scale, samples); }

    int DrawCalls() const { return gl.DrawCalls(); }
    glm::ivec2 WorldSize() const { return gl.WorldSize(); }

private:
    RenderQueue queue;
    GLRenderer gl;
    std::vector<std::uint8_t> pixels;
    long long framesRendered = 0;
};

}  // namespace engine
