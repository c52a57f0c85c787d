#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// A picture for images, icons and billboards: straight-alpha RGBA pixels, rows from the top.
// The renderer uploads it on first use and again whenever `Revision` changes.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::string name, int width, int height);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::vector<std::uint8_t>& MutablePixels() {
        ++revision;
        return pixels;
    }
    std::uint64_t Revision() const { return revision; }
    // Takes another sprite's size, pixels and border, keeping this name; counts as a new revision.
    void CopyPicture(const Sprite& other);

    // Pixel insets (left, bottom, right, top) that stay unscaled when the sprite is drawn sliced.
    glm::vec4 border{0.0f};

private:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint64_t revision = 1;
};

}  // namespace engine
