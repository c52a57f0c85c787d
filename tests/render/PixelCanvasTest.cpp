/*
 * Paints shapes given as signed distance functions onto 64 x 64 sprites and compares the stored
 * bytes with values worked out pixel by pixel. Distances are negative inside a shape and are taken
 * at pixel centres, half a unit in from the pixel's corner. The first test checks edge coverage on
 * an empty sprite; the other two check opaque and translucent colours over earlier paint, and
 * leave out the partly covered edge. Canvas y runs upwards while sprite rows run downwards, so all
 * of them flip the row before indexing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/math/Color.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"

namespace {

using engine::PixelCanvas;
using glm::vec2;

// Painting skips and fills whole blocks away from a shape's edge; on a clear sprite every pixel
// must still get exactly the coverage its own distance gives.
TEST(PixelCanvas, BlocksPaintExactlyWhatEveryPixelWouldGet) {
    const std::vector<vec2> star = {{32, 60}, {38, 40}, {60, 40}, {42, 28}, {50, 6},
                                    {32, 18}, {14, 6},  {22, 28}, {4, 40},  {26, 40}};
    struct Case {
        std::string name;
        PixelCanvas::Distance shape;
    };
    const PixelCanvas::Distance circle = PixelCanvas::CircleShape({30, 34}, 17.3f);
    const Case cases[] = {
        {"circle", circle},
        {"outline", [circle](vec2 p) { return circle(p) - 6.0f; }},
        {"ring", [](vec2 p) { return std::abs(glm::length(p - vec2(32, 32)) - 20.0f) - 1.5f; }},
        {"ellipse", PixelCanvas::EllipseShape({32, 30}, {25, 9})},
        {"rounded rect", PixelCanvas::RoundedRectShape({5, 9}, {58, 40}, 7)},
        {"capsule", PixelCanvas::CapsuleShape({6, 6}, {57, 50}, 3.2f)},
        {"star", PixelCanvas::PolygonShape(star)},
        {"tiny", PixelCanvas::CircleShape({10.25f, 50.75f}, 0.6f)},
        {"mirrored union",
         [](vec2 p) {
             const auto eye = PixelCanvas::EllipseShape({20, 40}, {5, 7});
             return std::min({eye(p), eye({64.0f - p.x, p.y}), glm::length(p - vec2(32, 14)) - 9.0f});
         }},
    };
    for (const Case& c : cases) {
        engine::Sprite sprite("test", 64, 64);
        PixelCanvas(sprite).Fill(c.shape, engine::Color::White());
        int wrong = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float d = c.shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                // Coverage falls from full at d = -0.5 to none at d = 0.5. On the edge itself, d =
                // 0, it is half, and 127.5 rounds to 128. White is opaque, so alpha holds the
                // coverage alone.
                const auto expected = static_cast<int>(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f));
                const std::size_t row = static_cast<std::size_t>(63 - y);
                const int alpha = sprite.Pixels()[(row * 64 + static_cast<std::size_t>(x)) * 4 + 3];
                if (alpha != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// An opaque colour covers what was painted before: every pixel it fully covers takes the colour's
// own bytes, every pixel it does not reach keeps what it had.
TEST(PixelCanvas, AnOpaqueShapeCoversWhatWasUnderItAndLeavesTheRest) {
    const engine::Color under{0.9f, 0.2f, 0.1f, 0.6f};
    const engine::Color over{0.1f, 0.5f, 0.8f, 1.0f};
    const PixelCanvas::Distance first = PixelCanvas::CircleShape({24, 30}, 20.0f);
    const PixelCanvas::Distance second = PixelCanvas::RoundedRectShape({20, 12}, {61, 50}, 6.0f);
    engine::Sprite before("before", 64, 64);
    PixelCanvas(before).Fill(first, under);
    // The first sprite stays as the record of what was there; painting it too would leave nothing
    // to compare the untouched pixels with.
    engine::Sprite after = before;
    PixelCanvas(after).Fill(second, over);
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    int covered = 0, wrong = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float d = second({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const std::size_t i = (static_cast<std::size_t>(63 - y) * 64 + static_cast<std::size_t>(x)) * 4;
            const auto& px = after.Pixels();
            // Pixels with d between -0.5 and 0.5 mix both colours and fall into neither branch.
            if (d <= -0.5f) {
                ++covered;
                if (px[i] != byte(over.r) || px[i + 1] != byte(over.g) || px[i + 2] != byte(over.b) ||
                    px[i + 3] != 255)
                    ++wrong;
            } else if (d >= 0.5f) {
                for (std::size_t c = 0; c < 4; ++c)
                    if (px[i + c] != before.Pixels()[i + c]) ++wrong;
            }
        }
    }
    // Guards against passing with nothing compared, as would happen if the shape missed the
    // sprite.
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(wrong, 0);
}

// A translucent colour blends with what is under each pixel: over a background of runs of colours
// (alike neighbours and changes), every fully covered pixel gets what a lone pixel of its own
// background colour gets.
TEST(PixelCanvas, ATranslucentShapeBlendsOverEachPixelAsOverThatPixelAlone) {
    const std::uint8_t colours[4][4] = {{230, 50, 25, 255}, {50, 180, 75, 128}, {25, 25, 200, 200}, {0, 0, 0, 0}};
    // Runs of three pixels, shifted by one colour per row: row 0 starts with colours 0, 0, 0, 1,
    // 1, 1 and row 1 with 1, 1, 1, 2, 2, 2. The result is a pointer to four bytes, which is why
    // the copies below ask for 4.
    const auto background = [&](int x, int y) { return colours[(x / 3 + y) % 4]; };
    const engine::Color glaze{0.3f, 0.6f, 0.9f, 0.35f};
    const PixelCanvas::Distance shape = PixelCanvas::CircleShape({32, 32}, 30.0f);
    engine::Sprite sprite("glazed", 64, 64);
    // Offset of a pixel's first byte, four bytes to a pixel: (2, 0) lies in the last row, at (63 *
    // 64 + 2) * 4 = 16136.
    const auto at = [](int x, int y) {
        return (static_cast<std::size_t>(63 - y) * 64 + static_cast<std::size_t>(x)) * 4;
    };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            std::copy_n(background(x, y), 4, sprite.MutablePixels().begin() + at(x, y));
    PixelCanvas(sprite).Fill(shape, glaze);
    int covered = 0, wrong = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Edge pixels are left out because the lone pixel below is painted at full coverage
            // and could not match them.
            if (shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) > -0.5f) continue;
            engine::Sprite alone("alone", 1, 1);
            std::copy_n(background(x, y), 4, alone.MutablePixels().begin());
            // A constant distance of -1 is deep enough for full coverage, so only the blending
            // itself is compared.
            PixelCanvas(alone).Fill([](vec2) { return -1.0f; }, glaze);
            ++covered;
            if (!std::equal(alone.Pixels().begin(), alone.Pixels().end(), sprite.Pixels().begin() + at(x, y)))
                ++wrong;
        }
    }
    // Full coverage reaches out to radius 29.5, an area of about 2700 pixels, so the bound leaves
    // a wide margin.
    EXPECT_GT(covered, 2000);
    EXPECT_EQ(wrong, 0);
}

}  // namespace
