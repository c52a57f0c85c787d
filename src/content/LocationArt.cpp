/*
 * Paints a small landscape for each game location into a sprite and gives location cards their
 * titles and pictures. A card's callback creates a painting on demand and asks it for a band of
 * rows per call, from the top down. When the last band is done, the sprite moves into the shared
 * sprite library under the location's name, where later calls and other cards find it. Each band
 * repaints the complete scene with drawing limited to its rows, so the painters must give the same
 * shapes on each call or the bands would not meet.
 */
#include "content/LocationArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "content/Palette.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "ui/LocationCard.h"

namespace {

using engine::Color;
using engine::PixelCanvas;
using glm::vec2;

// The painters place things by fractions of W and H but give trees, houses and lights their sizes
// in pixels. A change of canvas size would therefore move these without scaling them.
constexpr float W = static_cast<float>(LocationArt::kWidth);
constexpr float H = static_cast<float>(LocationArt::kHeight);

// A world's sky from the top to the horizon, its far hills and the sun or moon.
struct Scenery {
    Color skyTop, skyHorizon, farHills, light;
    // In canvas coordinates, with y counted up from the bottom, so H * 0.78f is high in the sky.
    vec2 lightAt;
    float lightRadius;
};

// The same small jitter on every run, so a picture never changes between runs.
float Jitter(int i) {
    // Unsigned arithmetic wraps by definition, which keeps the hash identical on each platform.
    std::uint32_t h = static_cast<std::uint32_t>(i) + 0x9E3779B9u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= h >> 16;
    // The low 24 bits divided by their largest value give a result from 0 to 1, both ends
    // included. 24 bits also fit a float exactly.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// The rows [bottom, top] of the canvas (y up) one pass paints.
struct Rows {
    int bottom;
    int top;
};

// Writes opaque pixels straight into the sprite, past the canvas and its row limit, so it needs
// the rows passed in. It replaces what was there and must run before anything else is drawn in the
// band.
void Sky(engine::Sprite& sprite, Rows rows, const Color& top, const Color& horizon) {
    std::vector<std::uint8_t>& px = sprite.MutablePixels();
    const int last = sprite.Height() - 1;
    // Sprite rows count down from the top while Rows counts up from the bottom, hence the flip. In
    // a sprite 270 high, canvas rows 180 to 209 become sprite rows 60 to 89. The clamps keep a
    // range beyond the sprite from writing outside the pixel buffer.
    for (int row = std::max(0, last - rows.top); row <= std::min(last, last - rows.bottom); ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(sprite.Height() - 1);
        // The factor 1.4 reaches the full horizon colour at t = 1 / 1.4, about 71% of the way
        // down. Below that the sky is one flat colour.
        const Color c = Color::Lerp(top, horizon, std::min(1.0f, t * 1.4f));
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(c.r * 255.0f),
                                      static_cast<std::uint8_t>(c.g * 255.0f),
                                      static_cast<std::uint8_t>(c.b * 255.0f), 255};
        for (int x = 0; x < sprite.Width(); ++x)
            std::copy(rgba, rgba + 4,
                      px.begin() + (static_cast<std::ptrdiff_t>(row) * sprite.Width() + x) * 4);
    }
}

// A light in the sky with a soft halo.
void Light(PixelCanvas& c, vec2 at, float radius, const Color& color) {
    // Largest ring first: the radii are 2.8, 2.35, 1.9 and 1.45 times the disc's. The faint rings
    // overlap more towards the middle, which makes the halo fade outwards.
    for (int i = 4; i >= 1; --i)
        c.Circle(at, radius * (1.0f + 0.45f * static_cast<float>(i)), color.WithAlpha(0.10f));
    c.Circle(at, radius, color);
}

// A band of hills from its base line up, its top a sum of slow waves.
void Hills(PixelCanvas& c, float base, float height, float phase, const Color& color) {
    // The outline starts and ends below the canvas and runs past both sides, so no edge of the
    // polygon shows in the picture.
    std::vector<vec2> points{{-2, -2}};
    for (float x = -2; x <= W + 18; x += 16) {
        // The two sines together swing by 0.45 around 0.55, so the ridge stays between 10% and
        // 100% of height above base. The far hills, with base 0.30 H and height 0.22 H, rise to
        // between 0.322 H and 0.52 H.
        const float y = base + height * (0.55f + 0.30f * std::sin(x / 61.0f + phase) +
                                         0.15f * std::sin(x / 23.0f + 2.0f * phase));
        points.push_back({x, y});
    }
    points.push_back({W + 18, -2});
    c.Polygon(points, color);
}

// Stacks three narrowing triangles on a short trunk, bottom tier first. For h = 150 the tiers
// start 22.5, 60 and 97.5 above the ground, and the last tip ends at 160.5, slightly over h.
void Pine(PixelCanvas& c, float x, float ground, float h, const Color& leaf, const Color& trunk,
          bool snow = false) {
    const float w = h * 0.42f;
    c.RoundedRect({x - w * 0.09f, ground}, {x + w * 0.09f, ground + h * 0.22f}, 1.0f, trunk);
    for (int tier = 0; tier < 3; ++tier) {
        const float bottom = ground + h * (0.15f + 0.25f * static_cast<float>(tier));
        const float half = w * (0.5f - 0.11f * static_cast<float>(tier));
        const float top = bottom + h * 0.42f;
        c.Polygon({{x - half, bottom}, {x + half, bottom}, {x, top}}, leaf);
        // A tier is 0.42 h tall, so 0.19 h below its tip its half width is about 0.45 of the full
        // one. The snow cap uses that same ratio and so follows the tier's edges.
        if (snow)
            c.Polygon({{x - half * 0.45f, top - h * 0.19f}, {x + half * 0.45f, top - h * 0.19f}, {x, top}},
                      Color::Hex(0xF4F8FB));
    }
}

// The trunk goes first because it reaches up to 0.5 h, into the lower crown circles, which then
// cover its top. The crown ends at 1.05 h.
void RoundTree(PixelCanvas& c, float x, float ground, float h, const Color& leaf, const Color& trunk) {
    c.RoundedRect({x - h * 0.06f, ground}, {x + h * 0.06f, ground + h * 0.5f}, 2.0f, trunk);
    c.Circle({x - h * 0.18f, ground + h * 0.62f}, h * 0.24f, leaf);
    c.Circle({x + h * 0.18f, ground + h * 0.66f}, h * 0.22f, leaf);
    c.Circle({x, ground + h * 0.78f}, h * 0.27f, leaf);
}

// The ellipse is centred on the ground line, so half of it lies below. Its half height is 0.62 of
// size, which leaves it well within the square box given to Fill.
void Rock(PixelCanvas& c, float x, float ground, float size, const Color& color) {
    c.Fill(PixelCanvas::EllipseShape({x, ground}, {size, size * 0.62f}), {x - size, ground - size},
           {x + size, ground + size}, color);
}

void Crystal(PixelCanvas& c, float x, float ground, float h, const Color& color) {
    for (int i = 3; i >= 1; --i)
        c.Circle({x, ground + h * 0.5f}, h * 0.35f * static_cast<float>(i), color.WithAlpha(0.08f));
    const float w = h * 0.22f;
    c.Polygon({{x, ground}, {x + w, ground + h * 0.35f}, {x, ground + h}, {x - w, ground + h * 0.35f}},
              color);
    // The same outline's right half again, 35% closer to white, reads as a lit facet and has to
    // come after the full shape.
    c.Polygon({{x, ground}, {x + w, ground + h * 0.35f}, {x, ground + h}},
              Color::Lerp(color, Color::White(), 0.35f));
}

// A broken column: a shaft with a slanted break and a base.
void Column(PixelCanvas& c, float x, float ground, float h, float slant, const Color& color) {
    const float w = h * 0.16f;
    c.RoundedRect({x - w * 1.4f, ground}, {x + w * 1.4f, ground + h * 0.08f}, 2.0f, color);
    // The slant raises the right edge of the break and lowers the left by the same amount. With h
    // = 58 and slant -5 the left edge ends at 63 and the right at 53.
    c.Polygon({{x - w, ground}, {x + w, ground}, {x + w, ground + h + slant}, {x - w, ground + h - slant}},
              color);
}

void House(PixelCanvas& c, float x, float ground, float w, float h, const Color& wall, const Color& roof,
           const Color& window) {
    c.RoundedRect({x - w * 0.5f, ground}, {x + w * 0.5f, ground + h}, 1.0f, wall);
    // The roof overhangs the walls by 0.12 w on each side and adds 0.55 w on top of h, so a house
    // 58 wide and 66 high peaks at about 98.
    c.Polygon({{x - w * 0.62f, ground + h}, {x + w * 0.62f, ground + h}, {x, ground + h + w * 0.55f}}, roof);
    c.RoundedRect({x - w * 0.16f, ground + h * 0.45f}, {x + w * 0.16f, ground + h * 0.75f}, 2.0f, window);
}

// The pyre: a stake on a heap of logs, with its fire and glow.
void Pyre(PixelCanvas& c, float x, float ground, float h) {
    // The glow lies behind everything else, its widest circle 1.12 h in radius. Then come the
    // stake, the logs across its foot and last the flames, which cover its middle.
    for (int i = 4; i >= 1; --i)
        c.Circle({x, ground + h * 0.55f}, h * 0.28f * static_cast<float>(i),
                 Palette::FireOrange.WithAlpha(0.07f));
    c.RoundedRect({x - h * 0.04f, ground}, {x + h * 0.04f, ground + h}, 2.0f, Palette::WoodDark);
    // Each log is 0.08 h thick but sits only 0.06 h above the one below, so the heap has no gaps.
    // The half lengths shrink from 0.34 h to 0.26 h and 0.18 h.
    for (int i = 0; i < 3; ++i) {
        const float y = ground + h * 0.06f * static_cast<float>(i);
        const float half = h * (0.34f - 0.08f * static_cast<float>(i));
        // The box passed to Fill must hold the whole shape: the capsule's round ends reach 0.04 h
        // past its end points, and the box leaves 0.05 h.
        c.Fill(PixelCanvas::CapsuleShape({x - half, y + h * 0.04f}, {x + half, y + h * 0.04f}, h * 0.04f),
               {x - half - h * 0.05f, y}, {x + half + h * 0.05f, y + h * 0.1f}, Palette::Wood);
    }
    const auto flame = [&](float scale, const Color& color) {
        const float r = h * 0.16f * scale;
        // Adding r to the centre's height puts the bottom of each flame at 0.32 h, whatever its
        // scale, so the smaller ones nest at a common foot. The largest has its tip near 0.9 h,
        // just below the top of the stake.
        const vec2 at{x, ground + h * 0.32f + r};
        c.Circle(at, r, color);
        c.Polygon({{at.x - r * 0.95f, at.y + r * 0.2f},
                   {at.x + r * 0.95f, at.y + r * 0.2f},
                   {at.x, at.y + r * 2.6f}},
                  color);
    };
    // Largest to smallest, since a later flame paints over the earlier ones.
    flame(1.0f, Palette::FireRed);
    flame(0.75f, Palette::FireOrange);
    flame(0.5f, Palette::FireYellow);
    flame(0.25f, Palette::FireCore);
}

// Odd jitter numbers give x and even ones y, so a star's two coordinates are not tied together.
// Heights run from fromY to the top edge, radii from 0.8 to 2.0.
void Stars(PixelCanvas& c, int count, float fromY) {
    for (int i = 0; i < count; ++i)
        c.Circle({Jitter(i * 2 + 1) * W, fromY + Jitter(i * 2 + 2) * (H - fromY)},
                 0.8f + Jitter(i + 90) * 1.2f, Color::White().WithAlpha(0.55f + 0.4f * Jitter(i + 40)));
}

// The common start of the scene painters. It takes the sprite for the sky and the canvas for the
// rest, and both must be set to the same rows.
void Backdrop(engine::Sprite& sprite, Rows rows, PixelCanvas& c, const Scenery& s) {
    Sky(sprite, rows, s.skyTop, s.skyHorizon);
    Light(c, s.lightAt, s.lightRadius, s.light);
    Hills(c, H * 0.30f, H * 0.22f, 0.7f, s.farHills);
}

void PaintHub(engine::Sprite& sprite, Rows rows, PixelCanvas& c) {
    Backdrop(sprite, rows, c,
             {Color::Hex(0x2B1B3D),
              Color::Hex(0xE0784A),
              Color::Hex(0x4A2E4F),
              Palette::FireYellow,
              {W * 0.80f, H * 0.58f},
              16.0f});
    Stars(c, 24, H * 0.72f);
    const Color wall = Color::Hex(0x3A2A3F), roof = Color::Hex(0x24182B), lit = Palette::FireYellow;
    const float street = H * 0.26f;
    House(c, W * 0.08f, street, 58, 66, wall, roof, lit);
    House(c, W * 0.22f, street, 46, 88, wall, roof, lit);
    House(c, W * 0.78f, street, 52, 76, wall, roof, lit);
    House(c, W * 0.93f, street, 60, 58, wall, roof, lit);
    // Painted after the houses and 2 pixels above their ground line, so the street covers their
    // feet.
    c.RoundedRect({-2, -2}, {W + 2, street + 2}, 0.0f, Color::Hex(0x8C6F55));
    c.RoundedRect({W * 0.30f, -2}, {W * 0.70f, street * 0.55f}, 10.0f, Color::Hex(0xA88B6A));
    Pyre(c, W * 0.5f, street - 8, H * 0.5f);
}

void PaintMeadow(engine::Sprite& sprite, Rows rows, PixelCanvas& c) {
    Backdrop(sprite, rows, c,
             {Color::Hex(0x5BB4E5),
              Palette::Sky,
              Color::Hex(0x8CCB7E),
              Color::Hex(0xFFF6C8),
              {W * 0.18f, H * 0.78f},
              20.0f});
    Hills(c, H * 0.10f, H * 0.18f, 2.1f, Palette::Grass);
    RoundTree(c, W * 0.14f, H * 0.16f, 96, Palette::Leaf, Palette::Wood);
    RoundTree(c, W * 0.84f, H * 0.20f, 80, Palette::Leaf, Palette::Wood);
    RoundTree(c, W * 0.66f, H * 0.24f, 54, Color::Hex(0x4FAE5A), Palette::Wood);
    Rock(c, W * 0.42f, H * 0.14f, 20, Palette::Stone);
    Rock(c, W * 0.56f, H * 0.09f, 13, Palette::StoneDark);
    // The two jitter ranges, 7 to 20 and 31 to 44, do not overlap, so the flowers show no pattern
    // between x and y. They stay in the lowest 18% of the picture.
    for (int i = 0; i < 14; ++i)
        c.Circle({Jitter(i + 7) * W, Jitter(i + 31) * H * 0.18f}, 2.4f,
                 i % 2 == 0 ? Color::Hex(0xFFF1A8) : Color::Hex(0xF08BB4));
}

void PaintPineValley(engine::Sprite& sprite, Rows rows, PixelCanvas& c) {
    Backdrop(sprite, rows, c,
             {Color::Hex(0x2E4F6E),
              Color::Hex(0xE8B07A),
              Color::Hex(0x36523E),
              Color::Hex(0xFFE2A8),
              {W * 0.62f, H * 0.50f},
              18.0f});
    // The distant row: nine trees from 0.04 W to 1.00 W, each 44 to 58 high, against the 104 to
    // 160 of the near ones.
    for (int i = 0; i < 9; ++i)
        Pine(c, W * (0.04f + 0.12f * static_cast<float>(i)), H * 0.34f, 44 + 14 * Jitter(i),
             Color::Hex(0x2C4A34), Palette::WoodDark);
    Hills(c, H * 0.08f, H * 0.22f, 3.4f, Palette::GrassDark);
    // The path narrows from 0.20 W at the bottom edge to 0.03 W at 0.30 H, which gives the valley
    // its depth.
    c.Polygon({{W * 0.40f, -2}, {W * 0.60f, -2}, {W * 0.515f, H * 0.30f}, {W * 0.485f, H * 0.30f}},
              Palette::Path);
    Pine(c, W * 0.10f, H * 0.06f, 150, Color::Hex(0x2F6B3A), Palette::WoodDark);
    Pine(c, W * 0.27f, H * 0.16f, 104, Palette::Leaf, Palette::WoodDark);
    Pine(c, W * 0.76f, H * 0.14f, 118, Palette::Leaf, Palette::WoodDark);
    Pine(c, W * 0.92f, H * 0.04f, 160, Color::Hex(0x2F6B3A), Palette::WoodDark);
    Rock(c, W * 0.64f, H * 0.08f, 16, Palette::StoneDark);
}

void PaintScorched(engine::Sprite& sprite, Rows rows, PixelCanvas& c) {
    Backdrop(sprite, rows, c,
             {Color::Hex(0x1E1016),
              Color::Hex(0xB8442A),
              Color::Hex(0x3A1E1E),
              Color::Hex(0xFF9A52),
              {W * 0.30f, H * 0.52f},
              22.0f});
    Hills(c, H * 0.06f, H * 0.20f, 1.3f, Color::Hex(0x5A3428));
    c.Fill(PixelCanvas::EllipseShape({W * 0.5f, H * 0.12f}, {W * 0.16f, H * 0.05f}), Palette::FireOrange);
    c.Fill(PixelCanvas::EllipseShape({W * 0.5f, H * 0.12f}, {W * 0.09f, H * 0.025f}), Palette::FireYellow);
    Crystal(c, W * 0.16f, H * 0.14f, 92, Palette::FireOrange);
    Crystal(c, W * 0.82f, H * 0.18f, 74, Color::Hex(0xFF5A3C));
    Crystal(c, W * 0.66f, H * 0.22f, 44, Palette::FireYellow);
    Rock(c, W * 0.32f, H * 0.10f, 24, Color::Hex(0x2E1E1E));
    Rock(c, W * 0.92f, H * 0.06f, 18, Color::Hex(0x2E1E1E));
    for (int i = 0; i < 18; ++i)
        c.Circle({Jitter(i + 3) * W, H * 0.2f + Jitter(i + 61) * H * 0.7f}, 1.2f + Jitter(i + 11) * 1.4f,
                 Palette::FireYellow.WithAlpha(0.8f));
}

void PaintRuins(engine::Sprite& sprite, Rows rows, PixelCanvas& c) {
    Backdrop(sprite, rows, c,
             {Color::Hex(0x0E1630),
              Color::Hex(0x3A4E78),
              Color::Hex(0x26304A),
              Color::Hex(0xE8EEF8),
              {W * 0.74f, H * 0.76f},
              17.0f});
    Stars(c, 40, H * 0.50f);
    const Color stone = Color::Hex(0x8A8478), shade = Color::Hex(0x5E584F);
    // These two come before the nearer hills and in a darker stone, so they read as standing
    // further back than the columns below.
    Column(c, W * 0.30f, H * 0.28f, 70, 4, shade);
    Column(c, W * 0.70f, H * 0.28f, 58, -5, shade);
    Hills(c, H * 0.06f, H * 0.20f, 4.2f, Color::Hex(0x4D4438));
    c.Fill(PixelCanvas::EllipseShape({W * 0.5f, H * 0.13f}, {W * 0.22f, H * 0.07f}), Color::Hex(0x24405E));
    c.Fill(PixelCanvas::EllipseShape({W * 0.56f, H * 0.14f}, {W * 0.06f, H * 0.012f}), Color::Hex(0x6C8CB8));
    Column(c, W * 0.12f, H * 0.06f, 150, 10, stone);
    Column(c, W * 0.88f, H * 0.08f, 126, -8, stone);
    Column(c, W * 0.24f, H * 0.18f, 64, -6, stone);
    RoundTree(c, W * 0.78f, H * 0.20f, 60, Color::Hex(0x2F5A3E), Palette::WoodDark);
    Rock(c, W * 0.40f, H * 0.05f, 18, Palette::Stone);
}

void PaintFrozenIsles(engine::Sprite& sprite, Rows rows, PixelCanvas& c) {
    Backdrop(sprite, rows, c,
             {Color::Hex(0x6E9CC4),
              Color::Hex(0xDCE9F2),
              Color::Hex(0xB7CCDC),
              Color::White(),
              {W * 0.24f, H * 0.70f},
              15.0f});
    // The water reaches 0.26 H, below the far hills' lowest ridge at 0.322 H, so a strip of them
    // stays visible above it.
    c.RoundedRect({-2, -2}, {W + 2, H * 0.26f}, 0.0f, Color::Hex(0x3C7FB0));
    c.Fill(PixelCanvas::EllipseShape({W * 0.18f, H * 0.18f}, {W * 0.30f, H * 0.11f}), Color::Hex(0xE6EEF2));
    c.Fill(PixelCanvas::EllipseShape({W * 0.84f, H * 0.16f}, {W * 0.28f, H * 0.12f}), Color::Hex(0xF4F8FB));
    // The left isle ends at 0.48 W and the right one begins at 0.56 W. The bridge from 0.40 W to
    // 0.62 W spans that gap and rests on both.
    c.RoundedRect({W * 0.40f, H * 0.135f}, {W * 0.62f, H * 0.165f}, 3.0f, Palette::Wood);
    for (int i = 0; i < 6; ++i)
        c.RoundedRect({W * (0.41f + 0.035f * static_cast<float>(i)), H * 0.165f},
                      {W * (0.415f + 0.035f * static_cast<float>(i)), H * 0.21f}, 1.0f, Palette::WoodDark);
    const Color pine = Color::Hex(0x2F6B4A);
    Pine(c, W * 0.08f, H * 0.14f, 110, pine, Palette::WoodDark, true);
    Pine(c, W * 0.22f, H * 0.20f, 80, pine, Palette::WoodDark, true);
    Pine(c, W * 0.80f, H * 0.16f, 96, pine, Palette::WoodDark, true);
    Pine(c, W * 0.93f, H * 0.11f, 124, pine, Palette::WoodDark, true);
    Crystal(c, W * 0.70f, H * 0.12f, 36, Color::Hex(0x9FE3FF));
    // The flakes come last so that they fall in front of the trees and isles.
    for (int i = 0; i < 30; ++i)
        c.Circle({Jitter(i + 5) * W, H * 0.25f + Jitter(i + 77) * H * 0.75f}, 1.0f + Jitter(i + 19) * 1.6f,
                 Color::White().WithAlpha(0.85f));
}

// Makes a fresh canvas over the same sprite for each band and clips it before any painter draws.
// The cost of the shapes outside the band depends on the canvas; the result in the band must not
// depend on where it starts.
void PaintWorld(WorldType world, engine::Sprite& sprite, Rows rows) {
    PixelCanvas canvas(sprite);
    canvas.LimitRows(rows.bottom, rows.top);
    switch (world) {
        case WorldType::Hub:
            PaintHub(sprite, rows, canvas);
            break;
        case WorldType::Tutorial:
            PaintMeadow(sprite, rows, canvas);
            break;
        case WorldType::Level_01:
            PaintPineValley(sprite, rows, canvas);
            break;
        case WorldType::Level_02:
            PaintScorched(sprite, rows, canvas);
            break;
        case WorldType::Level_03:
            PaintRuins(sprite, rows, canvas);
            break;
        case WorldType::Level_04:
            PaintFrozenIsles(sprite, rows, canvas);
            break;
    }
}

}  // namespace

std::string_view LocationArt::Title(WorldType world) {
    switch (world) {
        case WorldType::Hub:
            return "Pyre Square";
        case WorldType::Tutorial:
            return "Quiet Meadow";
        case WorldType::Level_01:
            return "Pine Valley";
        case WorldType::Level_02:
            return "Scorched Crossing";
        case WorldType::Level_03:
            return "Sunken Ruins";
        case WorldType::Level_04:
            return "Frozen Isles";
    }
    return "";
}

// The library key. Painting names its sprite with it and a card's callback searches by it, so both
// must go through here.
std::string LocationArt::SpriteName(WorldType world) {
    return "Location/" + std::string(WorldTypeName(world));
}

LocationArt::Painting::Painting(WorldType world) : world(world), sprite(SpriteName(world), kWidth, kHeight) {}

// Returns true once the picture is complete. Zero or negative rows paint nothing, and a request
// beyond the remaining rows is cut to them, so paintedRows cannot pass kHeight.
bool LocationArt::Painting::Paint(int rows) {
    const int count = std::clamp(rows, 0, kHeight - paintedRows);
    if (count > 0) {
        // From the top down: canvas rows count up from the bottom.
        const int top = kHeight - 1 - paintedRows;
        // If kHeight were 270 with 60 rows done, a call for 30 would get top 209 and paint canvas
        // rows 180 to 209.
        PaintWorld(world, sprite, {top - count + 1, top});
        paintedRows += count;
    }
    return Done();
}

const engine::Sprite& LocationArt::Painting::Keep() {
    // Another card may have painted the same place meanwhile; the first one kept stays.
    if (const engine::Sprite* known = engine::SpriteLibrary::Find(sprite.Name())) return *known;
    // Finishes whatever is left, so Keep may be called early without storing a half-painted
    // sprite.
    Paint(kHeight);
    // The sprite is moved out here, so the painting is spent and must not be painted further.
    return engine::SpriteLibrary::Put(std::move(sprite));
}

namespace {

// A card's way to its picture: the one kept already, else a painting of its own, a band a call.
std::function<const engine::Sprite*(int)> PaintForCard(WorldType world) {
    // std::function needs a copyable callable, hence a shared pointer for the painting. The lambda
    // is mutable because it creates and releases that painting between calls.
    return [world,
            painting = std::shared_ptr<LocationArt::Painting>()](int rows) mutable -> const engine::Sprite* {
        // Looked up on each call, so a picture another card finishes meanwhile ends this card's
        // work at once.
        if (const engine::Sprite* known = engine::SpriteLibrary::Find(LocationArt::SpriteName(world)))
            return known;
        if (!painting) painting = std::make_shared<LocationArt::Painting>(world);
        // A null result means the picture is not ready yet, and the caller has to call again with
        // more rows.
        if (!painting->Paint(rows)) return nullptr;
        const engine::Sprite& kept = painting->Keep();
        painting.reset();
        return &kept;
    };
}

}  // namespace

// Only stores titles and callbacks; nothing is painted until a card calls one. A new world needs
// an entry here as well as cases in Title and PaintWorld.
void LocationArt::Fill(LocationCard& card) {
    for (WorldType world : {WorldType::Hub, WorldType::Tutorial, WorldType::Level_01, WorldType::Level_02,
                            WorldType::Level_03, WorldType::Level_04}) {
        card.looks[world] = {std::string(Title(world)), PaintForCard(world)};
    }
}
