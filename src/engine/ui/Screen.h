#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The size of the screen (or window) in pixels. The host sets it; canvases follow it. Until then it is
// the portrait reference size 1080 x 1920.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    static glm::vec2 Size() { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Sizes below one pixel are taken as one pixel.
    static void SetSize(int newWidth, int newHeight);

private:
    static int width;
    static int height;
};

}  // namespace engine
