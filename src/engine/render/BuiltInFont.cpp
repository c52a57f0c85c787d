/*
 * Turns stb_easy_font's stroke quads into distance-field glyphs. Rasterize scales the quads to
 * raster pixels, marks the pixels they cover, then searches around each pixel for the nearest one
 * on the other side of the outline. Advance and Rasterize share one mapping to printable
 * characters, so a replaced character has the width of the '?' that is drawn.
 */
#include "engine/render/BuiltInFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// The stroke font draws one em as 10 units with the baseline at y = 7 (y down).
constexpr float kUnitsPerEm = 10.0f;
constexpr float kBaseline = 7.0f;

char Printable(char32_t codepoint) {
    return codepoint >= 32 && codepoint < 127 ? static_cast<char>(codepoint) : '?';
}

}  // namespace

float BuiltInFont::Advance(char32_t codepoint) const {
    char text[2] = {Printable(codepoint), 0};
    return static_cast<float>(stb_easy_font_width(text)) / kUnitsPerEm;
}

Font::GlyphBitmap BuiltInFont::Rasterize(char32_t codepoint, float rasterSize, int padding) const {
    GlyphBitmap glyph;
    char text[2] = {Printable(codepoint), 0};
    // A space has no strokes, so it gives an empty bitmap and only Advance moves the pen.
    if (text[0] == ' ') return glyph;
    // One buffer serves all calls, so glyphs must not be rasterised on two threads at once.
    static char vertices[4096];
    const int quads = stb_easy_font_print(0, 0, text, nullptr, vertices, sizeof(vertices));
    const float k = rasterSize / kUnitsPerEm;
    // Coverage of the stroke quads, then a brute-force distance to the nearest edge.
    const int w = static_cast<int>(std::ceil(Advance(codepoint) * rasterSize)) + 2 * padding;
    const int h = static_cast<int>(std::ceil(10.0f * k)) + 2 * padding;
    std::vector<std::uint8_t> inside(static_cast<std::size_t>(w * h), 0);
    for (int q = 0; q < quads; ++q) {
        // A quad is four vertices of 16 bytes; floats 0 and 1 are the first corner, 8 and 9 the
        // opposite one.
        const float* v = reinterpret_cast<const float*>(vertices + q * 64);
        const float x0 = v[0] * k + padding, y0 = v[1] * k + padding;
        const float x1 = v[8] * k + padding, y1 = v[9] * k + padding;
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(h, static_cast<int>(std::ceil(y1)));
             ++y) {
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w, static_cast<int>(std::ceil(x1)));
                 ++x) {
                inside[static_cast<std::size_t>(y * w + x)] = 1;
            }
        }
    }
    glyph.width = w;
    glyph.height = h;
    glyph.left = static_cast<float>(-padding);
    // At a raster size of 40, k is 4 and the baseline lies 28 pixels below the unpadded top edge.
    glyph.top = kBaseline * k + static_cast<float>(padding);
    glyph.distance.resize(inside.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool in = inside[static_cast<std::size_t>(y * w + x)] != 0;
            float best = static_cast<float>(padding);
            for (int dy = -padding; dy <= padding; ++dy) {
                for (int dx = -padding; dx <= padding; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    const bool other = sx >= 0 && sy >= 0 && sx < w && sy < h &&
                                       inside[static_cast<std::size_t>(sy * w + sx)] != 0;
                    if (other != in) best = std::min(best, std::sqrt(static_cast<float>(dx * dx + dy * dy)));
                }
            }
            const float signedDistance = in ? best : -best;
            // With a padding of 4, an inside pixel 2 away from the outside gives 192 and its
            // mirror outside 64; with no change of side in reach the result is 255 or 0. Padding
            // is the divisor, so it must be above zero.
            const float value = 128.0f + signedDistance * 128.0f / static_cast<float>(padding);
            glyph.distance[static_cast<std::size_t>(y * w + x)] =
                static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
    return glyph;
}

}  // namespace engine
