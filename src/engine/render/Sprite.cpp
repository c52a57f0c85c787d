/*
 * Builds sprites as zeroed RGBA buffers, clamping negative sizes to zero, and swaps in new
 * pictures while raising the revision that triggers an upload.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string spriteName, int w, int h)
    : name(std::move(spriteName)),
      width(w > 0 ? w : 0),
      height(h > 0 ? h : 0),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0) {}

void Sprite::CopyPicture(const Sprite& other) {
    width = other.width;
    height = other.height;
    pixels = other.pixels;
    border = other.border;
    ++revision;
}

}  // namespace engine
