/*
 * Draws the built-in UI shapes in white and stores them by name. Register passes each shape's
 * size, nine-slice border and paint function to Make, which paints at once and moves the finished
 * sprite into the library.
 */
#include "engine/render/BuiltInSprites.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

template <class Paint>
void Make(const char* name, int size, glm::vec4 border, Paint paint) {
    // A sprite already stored under the name wins, and nothing is painted.
    if (SpriteLibrary::Find(name) != nullptr) return;
    Sprite sprite(name, size, size);
    sprite.border = border;
    PixelCanvas canvas(sprite);
    paint(canvas, static_cast<float>(size));
    SpriteLibrary::Put(std::move(sprite));
}

}  // namespace

void BuiltInSprites::Register() {
    const Color white = Color::White();
    Make(kCircle, 128, glm::vec4(0.0f), [&](PixelCanvas& c, float s) {
        c.Circle({s / 2, s / 2}, s / 2 - 1, white);
    });
    Make(kRing, 128, glm::vec4(0.0f), [&](PixelCanvas& c, float s) {
        c.Ring({s / 2, s / 2}, s / 2 - 9, 14.0f, white);
    });
    // The 22 pixel corners fit within the 24 pixel border, so they keep their shape when the panel
    // is stretched.
    Make(kRounded, 64, glm::vec4(24.0f), [&](PixelCanvas& c, float s) {
        c.RoundedRect({0, 0}, {s, s}, 22.0f, white);
    });
    Make(kRoundedOutline, 64, glm::vec4(24.0f), [&](PixelCanvas& c, float s) {
        const PixelCanvas::Distance panel = PixelCanvas::RoundedRectShape({1, 1}, {s - 1, s - 1}, 22.0f);
        // The result is zero or less only where panel(p) lies between -8 and 0, so the frame is a
        // band 8 pixels wide.
        c.Fill([&panel](glm::vec2 p) { return std::abs(panel(p) + 4.0f) - 4.0f; }, white);
    });
    Make(kGlow, 128, glm::vec4(0.0f), [&](PixelCanvas& c, float s) {
        // The radii shrink from 64 to 4 in steps of 4, so faint circles pile up towards the centre
        // and the rim gets just one.
        for (int i = 0; i < 16; ++i) {
            const float r = (s / 2) * (1.0f - static_cast<float>(i) / 16.0f);
            c.Circle({s / 2, s / 2}, r, white.WithAlpha(0.09f));
        }
    });
    Make(kArrow, 128, glm::vec4(0.0f), [&](PixelCanvas& c, float s) {
        c.Polygon({{s * 0.5f, s * 0.95f},
                   {s * 0.92f, s * 0.5f},
                   {s * 0.66f, s * 0.5f},
                   {s * 0.66f, s * 0.06f},
                   {s * 0.34f, s * 0.06f},
                   {s * 0.34f, s * 0.5f},
                   {s * 0.08f, s * 0.5f}},
                  white);
    });
}

}  // namespace engine
