#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

// One single-channel texture of distance-field glyphs for a regular and a bold face, packed in
// shelves: printable ASCII built up front, any other character on first use.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr float kRasterSize = 48.0f;
    static constexpr int kPadding = 6;

    struct Entry {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down from the top row
        float left = 0, top = 0;               // from the pen, raster pixels, y up
        float width = 0, height = 0;           // raster pixels
        bool blank = true;                     // nothing to draw (a space)
    };

    GlyphAtlas(const Font& regular, const Font& bold);

    // The glyph, rasterised now if it is new; a full atlas answers with '?'.
    const Entry& Get(bool bold, char32_t codepoint);

    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    // Bumped whenever pixels change, for the texture upload.
    std::uint64_t Revision() const { return revision; }

private:
    bool Pack(int w, int h, int& x, int& y);

    const Font& regular;
    const Font& bold;
    std::vector<std::uint8_t> pixels;
    std::unordered_map<std::uint64_t, Entry> entries;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::uint64_t revision = 1;
};

}  // namespace engine
