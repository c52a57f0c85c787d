/*
 * Checks that the buffer holds a whole picture, sets alpha to 255 in a copy of it, so that the
 * caller's pixels stay as they are, and encodes that copy through stb_image_write.
 */
#include "engine/render/PngWriter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/log/Log.h"

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The cast comes first so that the product is not computed in int. A longer buffer passes, and
    // its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Screenshot: no picture to write to " + path);
        return false;
    }
    std::vector<std::uint8_t> opaque(rgba.begin(),
                                     rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4) == 0) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
