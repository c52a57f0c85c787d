/*
 * Turns signed distances into anti-aliased pixels. The shape calls build a distance function and a
 * bounding box and pass them to Fill, which clips the box to the sprite and the row limits.
 * FillBlock then halves the box until a block is wholly outside, wholly inside or small enough to
 * sample per pixel. Shapes work with y up while the sprite stores its top row first, so each place
 * that touches pixel bytes flips the row.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/render/Sprite.h"

namespace engine {

// Puts the colour over one pixel, weighted by its alpha times coverage. Pixels off the sprite are
// ignored.
void PixelCanvas::Blend(int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height() || coverage <= 0.0f) return;
    auto& px = target.MutablePixels();
    const std::size_t row = static_cast<std::size_t>(target.Height() - 1 - y);
    const std::size_t i = (row * static_cast<std::size_t>(target.Width()) + static_cast<std::size_t>(x)) * 4;
    const float srcA = std::clamp(color.a * coverage, 0.0f, 1.0f);
    const float dstA = px[i + 3] / 255.0f;
    // Stored colours are not multiplied by alpha, so the mix is divided by the resulting alpha.
    // Half coverage of opaque red on an empty pixel gives alpha 0.5 and still full red, with no
    // dark fringe.
    const float outA = srcA + dstA * (1.0f - srcA);
    const float src[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float dst = px[i + static_cast<std::size_t>(c)] / 255.0f;
        const float out = outA > 0.0f ? (src[c] * srcA + dst * dstA * (1.0f - srcA)) / outA : 0.0f;
        px[i + static_cast<std::size_t>(c)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
    }
    px[i + 3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

// Writes without any bounds check or blending, so the caller must have clipped the block and
// checked that the colour is opaque.
void PixelCanvas::Cover(int x0, int y0, int x1, int y1, const Color& color) {
    // An opaque colour at full coverage leaves nothing of what was there: Blend would write the
    // colour's own bytes into every pixel, so they are copied.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const std::uint8_t rgba[4] = {byte(color.r), byte(color.g), byte(color.b), 255};
    auto& px = target.MutablePixels();
    const auto width = static_cast<std::size_t>(target.Width());
    for (int y = y0; y <= y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(target.Height() - 1 - y);
        std::uint8_t* out = px.data() + (row * width + static_cast<std::size_t>(x0)) * 4;
        for (int x = x0; x <= x1; ++x, out += 4)
            std::memcpy(out, rgba, 4);
    }
}

void PixelCanvas::Fill(const Distance& shape, glm::vec2 min, glm::vec2 max, const Color& color) {
    // One pixel is added on each side because the soft edge reaches half a pixel past the shape.
    // The clipping here is what lets FillBlock and Cover index pixels directly.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)) - 1);
    const int y0 = std::max({0, rowBottom, static_cast<int>(std::floor(min.y)) - 1});
    const int x1 = std::min(target.Width() - 1, static_cast<int>(std::ceil(max.x)) + 1);
    const int y1 = std::min({target.Height() - 1, rowTop, static_cast<int>(std::ceil(max.y)) + 1});
    // A box wholly off the sprite or outside the row limits ends up with its start past its end
    // and paints nothing.
    if (x0 <= x1 && y0 <= y1) FillBlock(shape, x0, y0, x1, y1, color);
}

void PixelCanvas::FillBlock(const Distance& shape, int x0, int y0, int x1, int y1, const Color& color) {
    // A distance changes by at most the distance moved, so one look at a block's centre tells
    // whether every pixel of it is outside (nothing to paint) or inside (fully covered); only the
    // blocks the edge crosses are split down to single pixels. That paints exactly what asking every
    // pixel would, asking a small part of them.
    constexpr int kSmallest = 4;
    // Pixel centres lie at half coordinates, so columns 0 to 3 have their middle at 2.0.
    const float cx = 0.5f * static_cast<float>(x0 + x1) + 0.5f;
    const float cy = 0.5f * static_cast<float>(y0 + y1) + 0.5f;
    // The farthest pixel centre from the middle, plus a little for rounding. For 8 by 8 pixels it
    // is 0.5 * hypot(7, 7) + 0.01, about 4.96; a distance of 6 at the middle then leaves every
    // pixel at least 1.04 outside.
    const float reach = 0.5f * std::hypot(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)) + 0.01f;
    const float d = shape({cx, cy});
    // Coverage falls from 1 to 0 between distances -0.5 and 0.5, so these two tests find the
    // blocks that need no sampling.
    if (d - reach >= 0.5f) return;
    if (d + reach <= -0.5f) {
        if (color.a >= 1.0f) {
            Cover(x0, y0, x1, y1, color);
            return;
        }
        // Blending one colour at full coverage depends only on the pixel underneath, and neighbours
        // are often alike (a sky's rows are one colour): a pixel like the last one takes its result.
        auto& px = target.MutablePixels();
        const auto width = static_cast<std::size_t>(target.Width());
        for (int y = y0; y <= y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(target.Height() - 1 - y);
            std::uint8_t* out = px.data() + (row * width + static_cast<std::size_t>(x0)) * 4;
            std::uint8_t under[4], result[4];
            for (int x = x0; x <= x1; ++x, out += 4) {
                // The remembered pair starts afresh in each row, as `under` and `result` hold
                // nothing before the first pixel is blended.
                if (x > x0 && std::memcmp(out, under, 4) == 0) {
                    std::memcpy(out, result, 4);
                    continue;
                }
                // Saved before Blend, which overwrites the pixel in place.
                std::memcpy(under, out, 4);
                Blend(x, y, color, 1.0f);
                std::memcpy(result, out, 4);
            }
        }
        return;
    }
    if (x1 - x0 < kSmallest && y1 - y0 < kSmallest) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float pd = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                // A centre right on the edge gets half coverage, and one 0.2 pixels outside gets
                // 0.3.
                Blend(x, y, color, std::clamp(0.5f - pd, 0.0f, 1.0f));
            }
        }
        return;
    }
    // Cuts the longer side, which spans at least five pixels here, so both halves hold pixels and
    // the recursion ends. Columns 0 to 9 become 0 to 4 and 5 to 9; the halves must not overlap, or
    // a see-through colour would be blended twice along the seam.
    const int mx = (x0 + x1) / 2;
    const int my = (y0 + y1) / 2;
    if (x1 - x0 >= y1 - y0) {
        FillBlock(shape, x0, y0, mx, y1, color);
        FillBlock(shape, mx + 1, y0, x1, y1, color);
    } else {
        FillBlock(shape, x0, y0, x1, my, color);
        FillBlock(shape, x0, my + 1, x1, y1, color);
    }
}

void PixelCanvas::Fill(const Distance& shape, const Color& color) {
    Fill(shape, {0.0f, 0.0f}, {static_cast<float>(target.Width()), static_cast<float>(target.Height())},
         color);
}

void PixelCanvas::Circle(glm::vec2 center, float radius, const Color& color) {
    Fill(CircleShape(center, radius), center - radius, center + radius, color);
}

// The absolute value folds the circle's distance around its line, so the band is centred on the
// radius: radius 10 and thickness 4 paint from 8 to 12.
void PixelCanvas::Ring(glm::vec2 center, float radius, float thickness, const Color& color) {
    const float half = 0.5f * thickness;
    Fill([=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - half; },
         center - radius - half, center + radius + half, color);
}

void PixelCanvas::RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& color) {
    Fill(RoundedRectShape(min, max, radius), min, max, color);
}

// The outline closes itself from the last point to the first; fewer than three points enclose no
// area and paint nothing.
void PixelCanvas::Polygon(const std::vector<glm::vec2>& points, const Color& color) {
    if (points.size() < 3) return;
    glm::vec2 min = points[0], max = points[0];
    for (const glm::vec2& p : points) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    Fill(PolygonShape(points), min, max, color);
}

PixelCanvas::Distance PixelCanvas::CircleShape(glm::vec2 center, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

// Measures in units of the radii, then scales by the smaller one so that the value never changes
// faster than real distance, as FillBlock requires. It can read low: with radii 4 and 2, a point 6
// along the long axis gives (1.5 - 1) * 2 = 1, though the edge is 2 away.
PixelCanvas::Distance PixelCanvas::EllipseShape(glm::vec2 center, glm::vec2 radii) {
    return
        [=](glm::vec2 p) { return (glm::length((p - center) / radii) - 1.0f) * std::min(radii.x, radii.y); };
}

PixelCanvas::Distance PixelCanvas::CapsuleShape(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // The nearest point on the segment, held between its ends, which rounds the caps. Equal
        // ends have no direction to project on, so the shape becomes a circle round a.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + ab * t)) - radius;
    };
}

PixelCanvas::Distance PixelCanvas::RoundedRectShape(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 center = 0.5f * (min + max);
    const glm::vec2 half = 0.5f * (max - min);
    // A larger radius would not fit, so it stops at half the shorter side, where that side becomes
    // a half circle.
    radius = std::min(radius, std::min(half.x, half.y));
    return [=](glm::vec2 p) {
        // Folds the plane into one quarter and measures from the corner circle's centre. For a box
        // 20 by 10 with radius 3, the middle of the right edge gives q = (3, -2) and distance 3 +
        // 0 - 3 = 0; the box's centre gives q = (-7, -2) and -5.
        const glm::vec2 q = glm::abs(p - center) - half + radius;
        return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// The returned function owns its copy of the points, so it may outlive the caller's list.
PixelCanvas::Distance PixelCanvas::PolygonShape(std::vector<glm::vec2> points) {
    return [points = std::move(points)](glm::vec2 p) { return PolygonDistance(points, p); };
}

// Takes the nearest distance over the edges, and the sign from counting how many edges a ray
// towards +x crosses: an odd count is inside. Regions that the outline overlaps twice therefore
// count as outside. Without points the loop does not run and the result is far outside.
float PixelCanvas::PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p) {
    float best = 1e9f;
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2 a = points[j], b = points[i];
        const glm::vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
        // The edge must have one end above p.y and the other not, so level edges are skipped
        // before the division by their height, and a corner shared by two edges is not counted
        // twice where the outline passes through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
    }
    return inside ? -best : best;
}

}  // namespace engine
