#include "engine/render/PngWriter.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <string_view>

#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Screenshot: no picture to write to " + path);
        return false;
    }
    std::vector<std::uint8_t> opaque(rgba.begin(),
                                     rgba.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
    for (std::size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    // Encoded in memory, then written beside the target and renamed over it: a full disk leaves no
    // cut-off picture that looks like a good one, and says so.
    int bytes = 0;
    unsigned char* png = stbi_write_png_to_mem(opaque.data(), width * 4, width, height, 4, &bytes);
    if (png == nullptr) {
        Log::Error("Screenshot: cannot encode the picture for " + path);
        return false;
    }
    std::string error;
    const bool written = AtomicFile::Write(
        path, std::string_view(reinterpret_cast<const char*>(png), static_cast<std::size_t>(bytes)), error);
    STBIW_FREE(png);
    if (!written) Log::Error("Screenshot: " + error);
    return written;
}

}  // namespace engine
