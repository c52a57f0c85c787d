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

namespace {

// The encoder treats anything below 5 as 5.
constexpr int kCompressionLevel = 5;
constexpr int kNoFilter = 0;

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Screenshot: no picture to write to " + path);
        return false;
    }
    // Opaque, so stored as RGB: a quarter less to filter and compress, and it decodes to the same
    // RGBA with alpha 255.
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> rgb(pixelCount * 3);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    // The encoder's fastest settings: the first picture waits for this, and flat-shaded frames
    // compress about as well without per-row filters or deeper match searches.
    stbi_write_png_compression_level = kCompressionLevel;
    stbi_write_force_png_filter = kNoFilter;
    // Encoded in memory, then written beside the target and renamed over it: a full disk leaves no
    // cut-off picture that looks like a good one, and says so.
    int bytes = 0;
    unsigned char* png = stbi_write_png_to_mem(rgb.data(), width * 3, width, height, 3, &bytes);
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
