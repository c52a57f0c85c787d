#include "engine/render/Renderer.h"

#include "engine/log/Log.h"
#include "engine/render/PngWriter.h"

namespace engine {

void Renderer::Render(Scene& scene, glm::vec2 screenSize, glm::ivec2 drawableSize) {
    // The first picture goes up with only the shaders it needs; the second frame, still at start-up,
    // compiles every other combination before play can want it.
    if (framesRendered++ == 1) gl.Warm(drawableSize);
    queue.Build(scene, screenSize);
    gl.Draw(queue, drawableSize);
}

bool Renderer::Screenshot(const std::string& path, glm::ivec2 drawableSize) {
    gl.ReadPixels(drawableSize, pixels);
    // PngWriter logs its own failures, so only success is logged here.
    if (!PngWriter::Write(path, drawableSize.x, drawableSize.y, pixels)) return false;
    Log::Info("Screenshot: " + path + " (" + std::to_string(drawableSize.x) + " x " +
              std::to_string(drawableSize.y) + ")");
    return true;
}

}  // namespace engine
