/*
 * Loads a font file through stb_truetype and answers metric queries in ems, so callers multiply by
 * their own font size. FromFile is the way to get an instance: it fills the byte buffer, the
 * parsed info and the scale that the other methods depend on. Rasterize turns a glyph's outline
 * into short line segments, finds each pixel's distance to the nearest one, then decides inside or
 * outside in a second pass over the same segments.
 */
#include "engine/render/TrueTypeFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/log/Log.h"

namespace engine {

// Defined here because the header only forward-declares stbtt_fontinfo, and unique_ptr needs the
// complete type to delete it.
TrueTypeFont::~TrueTypeFont() = default;

// A path that cannot be opened returns null before the log call is reached; data that stb_truetype
// rejects is logged.
std::unique_ptr<TrueTypeFont> TrueTypeFont::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    font->info = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    // stbtt_InitFont keeps a pointer into the buffer instead of copying it, so data must not be
    // resized or replaced while info is in use.
    if (font->data.size() < 12 || offset < 0 ||
        !stbtt_InitFont(font->info.get(), font->data.data(), offset)) {
        Log::Warning("Font: " + path + " is not a TrueType font");
        return nullptr;
    }
    font->name = path;
    // One em becomes one unit. With 2048 font units to the em, an advance of 1024 is reported as
    // 0.5.
    font->emScale = stbtt_ScaleForMappingEmToPixels(font->info.get(), 1.0f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(font->info.get(), &ascent, &descent, &gap);
    font->ascent = static_cast<float>(ascent) * font->emScale;
    font->descent = static_cast<float>(descent) * font->emScale;
    font->lineGap = static_cast<float>(gap) * font->emScale;
    return font;
}

// Index 0 is the font's missing-glyph shape, so it counts as not having the character.
bool TrueTypeFont::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint)) != 0;
}

// A character the font lacks gets the advance of the missing-glyph shape.
float TrueTypeFont::Advance(char32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info.get(), static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * emScale;
}

// In ems, to be added to the left glyph's advance; negative values pull the pair together.
float TrueTypeFont::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(info.get(), static_cast<int>(left), static_cast<int>(right))) *
           emScale;
}

namespace {

// A start point, the vector to the end, and the inverse squared length, stored so that the
// per-pixel projection needs no division.
struct Segment {
    float ax, ay, dx, dy, invLength2;
};

// Curves become chords no farther than this from the curve, in raster pixels: well under one
// step of the distance field's 8-bit scale.
constexpr float kFlatness = 0.04f;

void AddLine(std::vector<Segment>& out, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float length2 = dx * dx + dy * dy;
    // A zero-length segment stores 0, which makes the projection parameter 0 and the distance that
    // to its start point, not NaN.
    out.push_back({ax, ay, dx, dy, length2 > 0.0f ? 1.0f / length2 : 0.0f});
}

void AddQuadratic(std::vector<Segment>& out, float x0, float y0, float cx, float cy, float x1, float y1) {
    // A quadratic's chord strays at most |p0 - 2c + p1| / 4 from it; n chords, n² times less.
    const float ex = x0 - 2.0f * cx + x1, ey = y0 - 2.0f * cy + y1;
    // The count grows with the square root of the bend: a length of 16 gives sqrt(16 / 0.16) = 10
    // chords. A straight curve still gets one.
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(std::sqrt(ex * ex + ey * ey) / (4.0f * kFlatness)))));
    float px = x0, py = y0;
    for (int k = 1; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
        const float qx = u * u * x0 + 2.0f * u * t * cx + t * t * x1;
        const float qy = u * u * y0 + 2.0f * u * t * cy + t * t * y1;
        // Each chord starts at the exact floats where the last one ended, and t = 1 gives the
        // curve's end point, so no gap opens for the winding pass to leak through.
        AddLine(out, px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

void AddCubic(std::vector<Segment>& out, float x0, float y0, float c0x, float c0y, float c1x, float c1y, float x1,
              float y1) {
    // The two second differences of the control points bound the cubic's curvature. The larger
    // sets the count, as a chord strays at most 0.75 * bend / n² from the curve: a bend of 3 gives
    // sqrt(56.25) = 7.5, so 8 chords.
    const float ax = x0 - 2.0f * c0x + c1x, ay = y0 - 2.0f * c0y + c1y;
    const float bx = c0x - 2.0f * c1x + x1, by = c0y - 2.0f * c1y + y1;
    const float bend = std::max(std::sqrt(ax * ax + ay * ay), std::sqrt(bx * bx + by * by));
    const int n = std::max(1, static_cast<int>(std::ceil(std::sqrt(0.75f * bend / kFlatness))));
    float px = x0, py = y0;
    for (int k = 1; k <= n; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n), u = 1.0f - t;
        const float qx = u * u * u * x0 + 3.0f * u * u * t * c0x + 3.0f * u * t * t * c1x + t * t * t * x1;
        const float qy = u * u * u * y0 + 3.0f * u * u * t * c0y + 3.0f * u * t * t * c1y + t * t * t * y1;
        AddLine(out, px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

}  // namespace

// The padding must be above zero, since the distance step divides by it. A glyph without ink
// returns the default bitmap.
Font::GlyphBitmap TrueTypeFont::Rasterize(char32_t codepoint, float rasterSize, int padding) const {
    // The distance field of stb_truetype's analytic one (128 on the outline, 128 / padding per
    // pixel), but each outline chord only visits the pixels within `padding` of it instead of every
    // pixel visiting every curve: about a fiftieth of the work.
    GlyphBitmap glyph;
    const int index = stbtt_FindGlyphIndex(info.get(), static_cast<int>(codepoint));
    const float scale = stbtt_ScaleForMappingEmToPixels(info.get(), rasterSize);
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info.get(), index, scale, scale, 0.0f, 0.0f, &ix0, &iy0, &ix1, &iy1);
    if (ix0 == ix1 || iy0 == iy1) return glyph;  // blank glyphs such as the space
    // Room for the field outside the outline: a box from 3 to 13 with padding 4 becomes -1 to 17,
    // 18 pixels wide.
    ix0 -= padding;
    iy0 -= padding;
    ix1 += padding;
    iy1 += padding;
    const int w = ix1 - ix0, h = iy1 - iy0;

    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(info.get(), index, &vertices);
    std::vector<Segment> segments;
    segments.reserve(static_cast<std::size_t>(count) * 4);
    // Bitmap pixels, y down; pixel (i, j) has its centre at (i + 0.5, j + 0.5).
    const auto X = [&](float x) { return x * scale - static_cast<float>(ix0); };
    // Font units run upwards and rows downwards, hence the minus. At scale 0.05 with iy0 = -40, a
    // height of 700 lands on row coordinate 5.
    const auto Y = [&](float y) { return -y * scale - static_cast<float>(iy0); };
    float penX = 0.0f, penY = 0.0f;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const float x = X(v.x), y = Y(v.y);
        switch (v.type) {
            case STBTT_vline: AddLine(segments, penX, penY, x, y); break;
            case STBTT_vcurve: AddQuadratic(segments, penX, penY, X(v.cx), Y(v.cy), x, y); break;
            case STBTT_vcubic: AddCubic(segments, penX, penY, X(v.cx), Y(v.cy), X(v.cx1), Y(v.cy1), x, y); break;
            // A move adds no segment; the pen update below starts the next contour there.
            default: break;
        }
        penX = x;
        penY = y;
    }
    stbtt_FreeShape(info.get(), vertices);

    const float reach = static_cast<float>(padding);
    // Squared distances, starting at the limit, so pixels that no chord reaches keep the full
    // padding distance. The square root waits until the last pass.
    std::vector<float> nearest(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), reach * reach);
    for (const Segment& s : segments) {
        const float bx = s.ax + s.dx, by = s.ay + s.dy;
        // Rows whose centres lie within reach of the chord. For y from 10 to 12 and a reach of 4
        // these are rows 6 to 15, with centres 6.5 to 15.5.
        const int rowFirst = std::max(0, static_cast<int>(std::ceil(std::min(s.ay, by) - reach - 0.5f)));
        const int rowLast = std::min(h - 1, static_cast<int>(std::floor(std::max(s.ay, by) + reach - 0.5f)));
        for (int row = rowFirst; row <= rowLast; ++row) {
            const float cy = static_cast<float>(row) + 0.5f;
            // The part of the chord within `reach` rows of this one, widened by `reach`.
            float lo = std::min(s.ax, bx), hi = std::max(s.ax, bx);
            // A horizontal chord would divide by zero here; its whole width is used instead.
            if (s.dy != 0.0f) {
                float t0 = (cy - reach - s.ay) / s.dy, t1 = (cy + reach - s.ay) / s.dy;
                if (t0 > t1) std::swap(t0, t1);
                t0 = std::clamp(t0, 0.0f, 1.0f);
                t1 = std::clamp(t1, 0.0f, 1.0f);
                lo = std::min(s.ax + t0 * s.dx, s.ax + t1 * s.dx);
                hi = std::max(s.ax + t0 * s.dx, s.ax + t1 * s.dx);
            }
            const int first = std::max(0, static_cast<int>(std::ceil(lo - reach - 0.5f)));
            const int last = std::min(w - 1, static_cast<int>(std::floor(hi + reach - 0.5f)));
            float* out = nearest.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
            const float py = cy - s.ay;
            for (int col = first; col <= last; ++col) {
                const float px = static_cast<float>(col) + 0.5f - s.ax;
                // Clamping to the chord's ends makes pixels beyond them measure to the end point,
                // which rounds the field at corners.
                const float t = std::clamp((px * s.dx + py * s.dy) * s.invLength2, 0.0f, 1.0f);
                const float ex = px - t * s.dx, ey = py - t * s.dy;
                out[col] = std::min(out[col], ex * ex + ey * ey);
            }
        }
    }

    // Inside where the outline winds around the pixel's centre (non-zero rule), one scanline a row.
    glyph.width = w;
    glyph.height = h;
    glyph.left = static_cast<float>(ix0);
    // Height of the bitmap's top edge above the baseline, padding included.
    glyph.top = static_cast<float>(-iy0);
    glyph.distance.resize(nearest.size());
    // With padding 4 a pixel of distance is 32 steps: one pixel inside gives 160, two outside give
    // 64.
    const float step = 128.0f / reach;
    std::vector<std::pair<float, int>> crossings;
    for (int row = 0; row < h; ++row) {
        const float cy = static_cast<float>(row) + 0.5f;
        crossings.clear();
        for (const Segment& s : segments) {
            const float by = s.ay + s.dy;
            // Half-open at the upper end, so a vertex shared by two chords is not counted twice.
            // Horizontal chords never pass, which keeps the division by s.dy valid.
            if ((s.ay <= cy && cy < by) || (by <= cy && cy < s.ay)) {
                crossings.emplace_back(s.ax + (cy - s.ay) / s.dy * s.dx, s.dy > 0.0f ? 1 : -1);
            }
        }
        // Sorted by x so that the column loop can consume crossings in one forward sweep, carrying
        // the winding count from pixel to pixel.
        std::sort(crossings.begin(), crossings.end());
        std::size_t next = 0;
        int winding = 0;
        for (int col = 0; col < w; ++col) {
            const float cx = static_cast<float>(col) + 0.5f;
            while (next < crossings.size() && crossings[next].first < cx) winding += crossings[next++].second;
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + col;
            const float d = std::sqrt(nearest[at]);
            const float value = 128.0f + (winding != 0 ? d : -d) * step;
            // A pixel deep inside reaches 128 + 128 = 256, which would not fit in a byte without
            // the clamp.
            glyph.distance[at] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
    return glyph;
}

}  // namespace engine
