/*
 * Draws the windows of a pacing run as three stacked panels over one time axis and saves them as a
 * PNG. Write fills the sprite with paper, derives the scales from the data, lays down the frames
 * and then plots window by window, carrying the previous end points along so the lines join up.
 * Shapes go through a PixelCanvas over the sprite while Text sets the sprite's pixels directly.
 * Later drawing covers earlier drawing, so the order is background, frames, data, time ticks.
 */
#include "PacingPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/common.hpp>

#include "engine/render/BuiltInFont.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Color;
using engine::PixelCanvas;

const Color kPaper = Color::Hex(0xFAF7F0);
const Color kInk = Color::Hex(0x333333);
const Color kGrid = Color::Hex(0xDDD8CC);
const Color kLevel = Color::Hex(0x3366AA);
const Color kBand = Color::Hex(0x8FCB7A, 0.35f);
const Color kShot = Color::Hex(0x226622);
const Color kShotOut = Color::Hex(0xCC3322);
const Color kHeld = Color::Hex(0xC08A10);
const Color kEarned = Color::Hex(0xE8C860, 0.6f);
const Color kBuy = Color::Hex(0x7A3FA0);
const Color kNoBuy = Color::Hex(0xCC3322, 0.18f);

constexpr float kLeft = 70.0f;
constexpr float kRight = 20.0f;
constexpr float kTextSize = 13.0f;

// A panel's box in pixels, y up.
struct Box {
    float x0, y0, x1, y1;
    // Time is not clamped, and span must not be zero.
    float X(double t, double span) const { return x0 + static_cast<float>(t / span) * (x1 - x0); }
    // Values beyond the top stay on the panel's upper edge: in a box from 260 to 420 with top 100,
    // 40 lands at 324 and 130 at 420.
    float Y(double v, double top) const {
        return y0 + static_cast<float>(std::clamp(v / top, 0.0, 1.0)) * (y1 - y0);
    }
};

// Text with its baseline's left end at (x, y), y up.
void Text(engine::Sprite& sprite, const std::string& text, float x, float y, const Color& color) {
    // Built on the first call and shared by every later label.
    static const engine::BuiltInFont font;
    auto& pixels = sprite.MutablePixels();
    float pen = x;
    for (char c : text) {
        const engine::Font::GlyphBitmap glyph = font.Rasterize(static_cast<unsigned char>(c), kTextSize, 1);
        for (int gy = 0; gy < glyph.height; ++gy) {
            for (int gx = 0; gx < glyph.width; ++gx) {
                // A hard threshold: a pixel is either full ink or left alone, with no soft edge.
                if (glyph.distance[static_cast<std::size_t>(gy * glyph.width + gx)] <= 128) continue;
                const int px = static_cast<int>(pen + glyph.left) + gx;
                // Glyph rows run downwards while y runs up, hence the subtraction.
                const int py = static_cast<int>(y + glyph.top) - gy;
                // Clips labels that reach past the sprite; the signs must be tested before the
                // casts to size_t below.
                if (px < 0 || py < 0 || px >= sprite.Width() || py >= sprite.Height()) continue;
                // Rows are stored top first, so y is flipped: py 0 lands in the last row. Each
                // pixel takes four bytes.
                const std::size_t i =
                    (static_cast<std::size_t>(sprite.Height() - 1 - py) * static_cast<std::size_t>(sprite.Width()) +
                     static_cast<std::size_t>(px)) *
                    4;
                pixels[i] = static_cast<std::uint8_t>(color.r * 255.0f);
                pixels[i + 1] = static_cast<std::uint8_t>(color.g * 255.0f);
                pixels[i + 2] = static_cast<std::uint8_t>(color.b * 255.0f);
                pixels[i + 3] = 255;
            }
        }
        // The pen stays fractional, so rounding does not add up along a label.
        pen += font.Advance(static_cast<unsigned char>(c)) * kTextSize;
    }
}

void Rect(PixelCanvas& canvas, float x0, float y0, float x1, float y1, const Color& color) {
    canvas.Fill(PixelCanvas::RoundedRectShape({x0, y0}, {x1, y1}, 0.0f), {x0, y0}, {x1, y1}, color);
}

void Line(PixelCanvas& canvas, glm::vec2 a, glm::vec2 b, float width, const Color& color) {
    // The bounds are padded by the width because a level or upright line would otherwise span an
    // area of no height or no width.
    canvas.Fill(PixelCanvas::CapsuleShape(a, b, width * 0.5f), glm::min(a, b) - width, glm::max(a, b) + width,
                color);
}

// From 10000 on the value is given in thousands: 9999 stays "9999", 12600 becomes "13k".
std::string Number(double value) {
    char text[32];
    if (value >= 10000.0) {
        std::snprintf(text, sizeof text, "%.0fk", value / 1000.0);
    } else {
        std::snprintf(text, sizeof text, "%.0f", value);
    }
    return text;
}

// A tidy top for an axis: 1, 2 or 5 times a power of ten, at least `value`.
double NiceTop(double value) {
    // Also keeps zero and negative values away from the logarithm.
    if (value <= 1.0) return 1.0;
    // For 340 the power is 100; 100 and 200 are too small, so the top becomes 500.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value) return step * power;
    }
    return 10.0 * power;
}

// The frame of a panel: grid lines at quarters with their values, and the title.
void Frame(engine::Sprite& sprite, PixelCanvas& canvas, const Box& box, double top, const std::string& title) {
    // Paints over whatever the box held, so a frame has to come before its data.
    Rect(canvas, box.x0, box.y0, box.x1, box.y1, Color::White());
    for (int q = 0; q <= 4; ++q) {
        const float y = box.y0 + (box.y1 - box.y0) * static_cast<float>(q) / 4.0f;
        Line(canvas, {box.x0, y}, {box.x1, y}, 1.0f, kGrid);
        const std::string label = Number(top * q / 4.0);
        // Right-aligns the label by reckoning 7 pixels a character: "500" starts 29 pixels left of
        // the box.
        Text(sprite, label, box.x0 - 8.0f - static_cast<float>(label.size()) * 7.0f, y - 4.0f, kInk);
    }
    Text(sprite, title, box.x0 + 6.0f, box.y1 + 6.0f, kInk);
}

}  // namespace

// Expects the windows in time order, the last one's end being the whole span. A negative
// tutorialEndMinutes means the tutorial never ended and turns off the red shading and the marker.
// Returns the PNG writer's result.
bool PacingPlot::Write(const std::string& path, const std::vector<PacingRecorder::Window>& windows,
                       double tutorialEndMinutes) {
    engine::Sprite sprite("pacing", kWidth, kHeight);
    auto& pixels = sprite.MutablePixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(kPaper.r * 255.0f);
        pixels[i + 1] = static_cast<std::uint8_t>(kPaper.g * 255.0f);
        pixels[i + 2] = static_cast<std::uint8_t>(kPaper.b * 255.0f);
        pixels[i + 3] = 255;
    }
    PixelCanvas canvas(sprite);
    // With no windows a span of 1 avoids dividing by zero, and empty panels are still drawn.
    const double span = windows.empty() ? 1.0 : windows.back().endMinutes;
    const double windowSpan = windows.empty() ? 1.0 : windows.front().endMinutes;
    const float x1 = static_cast<float>(kWidth) - kRight;

    // Bottom up: coins, throws per location, world level; the time axis under all three.
    const Box coins{kLeft, 50.0f, x1, 220.0f};
    const Box shots{kLeft, 260.0f, x1, 420.0f};
    const Box level{kLeft, 460.0f, x1, 610.0f};

    // Starting at 1 keeps both axis tops above zero, as Box::Y divides by them.
    int topLevel = 1;
    int topCoins = 1;
    for (const auto& window : windows) {
        topLevel = std::max(topLevel, window.worldLevel);
        topCoins = std::max({topCoins, window.coinsHeld, window.coinsEarned});
    }
    const double levelTop = NiceTop(topLevel);
    const double coinTop = NiceTop(topCoins);
    const double shotTop = 100.0;

    Frame(sprite, canvas, level, levelTop, "world level");
    // The title spells out the band, so it has to change together with kShotsLow and kShotsHigh.
    Frame(sprite, canvas, shots, shotTop, "throws per location (band 20-60; red outside it)");
    Frame(sprite, canvas, coins, coinTop,
          "coins held (line), earned per window (bars), purchases (purple; red: none after the tutorial)");
    Rect(canvas, shots.x0, shots.Y(kShotsLow, shotTop), shots.x1, shots.Y(kShotsHigh, shotTop), kBand);

    double start = 0.0;
    glm::vec2 lastLevel{level.x0, level.Y(1.0, levelTop)};
    glm::vec2 lastHeld{coins.x0, coins.y0};
    for (const auto& window : windows) {
        const float wx0 = coins.X(start, span);
        const float wx1 = coins.X(window.endMinutes, span);
        const float barWidth = std::max(1.0f, (wx1 - wx0) * 0.7f);
        const float mid = (wx0 + wx1) * 0.5f;
        // Only windows that start after the tutorial count: if it ends at minute 12, the window 10
        // to 20 is spared. PrintPromises counts by the same test.
        if (window.Purchases() == 0 && tutorialEndMinutes >= 0.0 && start >= tutorialEndMinutes)
            Rect(canvas, wx0, coins.y0, wx1, coins.y1, kNoBuy);
        Rect(canvas, mid - barWidth * 0.5f, coins.y0, mid + barWidth * 0.5f, coins.Y(window.coinsEarned, coinTop),
             kEarned);
        // Marks stack down from the panel's top, 3 pixels thick every 5; the cap of 12 keeps them
        // within the upper 62 pixels.
        for (int p = 0; p < std::min(window.Purchases(), 12); ++p) {
            const float y = coins.y1 - 4.0f - static_cast<float>(p) * 5.0f;
            Rect(canvas, mid - barWidth * 0.5f, y - 3.0f, mid + barWidth * 0.5f, y, kBuy);
        }
        // The amount belongs to the window's end, so the point sits on its right edge.
        const glm::vec2 held{wx1, coins.Y(window.coinsHeld, coinTop)};
        Line(canvas, lastHeld, held, 2.0f, kHeld);
        lastHeld = held;
        const glm::vec2 atLevel{level.X(window.endMinutes, span), level.Y(window.worldLevel, levelTop)};
        Line(canvas, lastLevel, atLevel, 2.5f, kLevel);
        lastLevel = atLevel;
        // Each cleared location as a dot, spread over its window.
        const std::size_t count = window.locations.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& location = window.locations[i];
            // Dots are spaced evenly, not at their real times: three locations in the window 10 to
            // 20 sit near 11.7, 15 and 18.3.
            const double t = start + (window.endMinutes - start) * (static_cast<double>(i) + 0.5) /
                                         static_cast<double>(count);
            const bool inBand = location.shots >= kShotsLow && location.shots <= kShotsHigh;
            // The tutorial's location is never marked as outside the band.
            canvas.Circle({shots.X(t, span), shots.Y(location.shots, shotTop)}, 2.5f,
                          inBand || location.worldLevel <= 1 ? kShot : kShotOut);
        }
        start = window.endMinutes;
    }

    // The time axis, in hours (or minutes for a short run).
    const bool hours = span >= 120.0;
    // A 60 minute run with 5 minute windows gets a tick every 10 minutes.
    const double tick = hours ? 60.0 : std::max(windowSpan, 10.0);
    // The small slack keeps the last tick when the summed steps land just past the span.
    for (double t = 0.0; t <= span + 0.01; t += tick) {
        const float x = coins.X(t, span);
        for (const Box* box : {&coins, &shots, &level})
            Line(canvas, {x, box->y0}, {x, box->y1}, 1.0f, kGrid.WithAlpha(0.6f));
        const std::string label = hours ? Number(t / 60.0) + "h" : Number(t) + "m";
        Text(sprite, label, x - 6.0f, coins.y0 - 18.0f, kInk);
    }
    if (tutorialEndMinutes >= 0.0) {
        const float x = coins.X(tutorialEndMinutes, span);
        Line(canvas, {x, coins.y0}, {x, level.y1}, 1.0f, kInk.WithAlpha(0.5f));
    }
    Text(sprite, "play time", kLeft, 12.0f, kInk);
    return engine::PngWriter::Write(path, kWidth, kHeight, sprite.Pixels());
}
