/*
 * Rasterises glyphs on demand and packs them into one square image, remembering where each landed.
 * Get looks a character up by face and code point; on a miss it has the font rasterise it, asks
 * Pack for a free spot, copies the rows in and bumps the revision so the texture can be uploaded
 * again. Nothing is ever evicted, so an entry keeps its place for the atlas's whole life.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

namespace engine {

GlyphAtlas::GlyphAtlas(const Font& regularFont, const Font& boldFont)
    : regular(regularFont), bold(boldFont), pixels(static_cast<std::size_t>(kSize) * kSize, 0) {
    // Every printable ASCII character of both faces now, before play: the game's texts are made of
    // them, and a glyph rasterised while playing would stall that frame. Others come on first use.
    for (char32_t c = 32; c < 127; ++c) {
        Get(false, c);
        Get(true, c);
    }
}

// Fills shelves left to right and top to bottom with a texel between neighbours. With kSize 1024,
// a glyph 30 wide at shelfX 1000 would end at 1030, so it opens a new shelf below the tallest
// glyph of the current one.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
    if (w > kSize || h > kSize) return false;
    if (shelfX + w > kSize) {
        shelfY += shelfHeight + 1;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > kSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + 1;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Get(bool isBold, char32_t codepoint) {
    // The face sits in bit 32, above the code point: 'A' is 0x41 in regular and 0x100000041 in
    // bold.
    const std::uint64_t key = (static_cast<std::uint64_t>(isBold) << 32) | codepoint;
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    const Font& font = isBold ? bold : regular;
    const Font::GlyphBitmap glyph = font.Rasterize(codepoint, kRasterSize, kPadding);
    Entry entry;
    int x = 0, y = 0;
    if (glyph.width > 0 && glyph.height > 0) {
        if (!Pack(glyph.width, glyph.height, x, y)) {
            static bool warned = false;
            if (!warned) Log::Warning("GlyphAtlas: full; further new characters draw as '?'");
            warned = true;
            // A '?' that does not fit gets a default, blank entry, which ends the recursion.
            return codepoint == '?' ? entries[key] : Get(isBold, '?');
        }
        for (int row = 0; row < glyph.height; ++row) {
            std::copy_n(glyph.distance.begin() + static_cast<std::ptrdiff_t>(row * glyph.width), glyph.width,
                        pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * kSize + x));
        }
        ++revision;
        const float s = 1.0f / static_cast<float>(kSize);
        entry = {x * s,      y * s,     (x + glyph.width) * s,           (y + glyph.height) * s,
                 glyph.left, glyph.top, static_cast<float>(glyph.width), static_cast<float>(glyph.height),
                 false};
    }
    // References into an unordered_map survive rehashing, so entries handed out earlier stay
    // valid.
    return entries.emplace(key, entry).first->second;
}

}  // namespace engine
