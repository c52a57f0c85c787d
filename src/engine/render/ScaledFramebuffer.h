#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An offscreen framebuffer for drawing at fewer pixels than the window has: colour and depth at
// `samples` per pixel, resolved into a plain colour buffer (a multisampled buffer can only be copied
// at its own size) and stretched onto the window with linear filtering. GL 3.3 core and GLES 3.0 /
// WebGL 2 alike; needs a current context for its whole life.
class ScaledFramebuffer {
public:
    ScaledFramebuffer() = default;
    ~ScaledFramebuffer();
    ScaledFramebuffer(const ScaledFramebuffer&) = delete;
    ScaledFramebuffer& operator=(const ScaledFramebuffer&) = delete;

    // `drawable` scaled, rounded, never below one pixel.
    static glm::ivec2 SizeFor(glm::ivec2 drawable, float scale);
    // Makes (when the size or samples changed) and binds the framebuffer to draw into. False, with
    // nothing bound but the window's, when the driver cannot make it.
    bool Bind(glm::ivec2 size, int samples);
    // Copies the drawing onto the window's framebuffer of `drawable` size, which is left bound.
    void Present(glm::ivec2 drawable);
    glm::ivec2 Size() const { return size; }
    int Samples() const { return samples; }
    // How often the buffers were made: once, then only when the size or sample count changed.
    int Remakes() const { return remakes; }

private:
    void Release();

    unsigned drawFramebuffer = 0, drawColour = 0, drawDepth = 0;
    unsigned resolveFramebuffer = 0, resolveColour = 0;  // only when multisampled
    glm::ivec2 size{0, 0};
    int samples = 0;
    int mostSamples = -1;  // the driver's limit, once asked
    int remakes = 0;
    bool failed = false;  // the driver refused this size and count: not asked again every frame
};

}  // namespace engine
