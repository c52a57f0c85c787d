/*
 * Paints the reaction pictures by combining distance functions: a minimum joins shapes, a maximum
 * intersects them, and an added term cuts part of one away. The public getters pass a key and a
 * painter through Made to the sprite library, and All collects their results as pointers for
 * callers that want the whole set.
 */
#include "content/ReactionIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/Palette.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using engine::Color;
using engine::PixelCanvas;
using glm::vec2;
using Shape = PixelCanvas::Distance;

constexpr float kOutline = 6.0f;

void Outlined(PixelCanvas& canvas, const Shape& shape, const Color& fill) {
    canvas.Fill([&](vec2 p) { return shape(p) - kOutline; }, Palette::Outline);
    canvas.Fill(shape, fill);
}

// A template so that each getter's own lambda type can be passed straight on to PaintedSprite.
template <class Paint>
const engine::Sprite& Made(const char* name, Paint paint) {
    return engine::PaintedSprite(name, ReactionIcons::kSize, paint);
}

// Two round lobes over a point: the union of two circles and the triangle below them.
Shape HeartShape(vec2 c, float r) {
    // For c = (64, 70) and r = 25 the lobes are centred at (41.5, 78.75) and (86.5, 78.75), so
    // they overlap by 5 pixels in the middle. The triangle runs from x 18.5 to 109.5 and ends in a
    // point at y 17.5.
    const Shape left = PixelCanvas::CircleShape(c + vec2(-r * 0.9f, r * 0.35f), r);
    const Shape right = PixelCanvas::CircleShape(c + vec2(r * 0.9f, r * 0.35f), r);
    const Shape point = PixelCanvas::PolygonShape(
        {c + vec2(-r * 1.82f, r * 0.05f), c + vec2(0.0f, -r * 2.1f), c + vec2(r * 1.82f, r * 0.05f)});
    // Copies the three shapes, since they are locals and the returned function is used after they
    // are gone.
    return [=](vec2 p) { return std::min({left(p), right(p), point(p)}); };
}

}  // namespace

const engine::Sprite& ReactionIcons::Heart() {
    return Made("Reaction/Heart", [](PixelCanvas& canvas) {
        Outlined(canvas, HeartShape({64, 70}, 25), Color::Hex(0xFF4F6D));
        canvas.Fill(PixelCanvas::EllipseShape({44, 86}, {9, 6}), Color::White().WithAlpha(0.6f));
    });
}

const engine::Sprite& ReactionIcons::Laugh() {
    return Made("Reaction/Laugh", [](PixelCanvas& canvas) {
        const vec2 c(64, 64);
        Outlined(canvas, PixelCanvas::CircleShape(c, 50), Palette::Accent);
        // Closed happy eyes: little arches.
        for (float side : {-1.0f, 1.0f}) {
            const vec2 eye = c + vec2(18.0f * side, 12.0f);
            canvas.Fill(
                [eye](vec2 p) {
                    // A ring 6 to 12 pixels from the eye's centre with its lower half removed.
                    // Below the centre the last term adds 4 per pixel: on the ring's middle line
                    // one pixel down gives -3 + 4 = 1, which is outside.
                    return std::abs(glm::length(p - eye) - 9.0f) - 3.0f + std::min(0.0f, p.y - eye.y) * -4.0f;
                },
                Palette::Outline);
        }
        // A wide open mouth: the lower half of a disc.
        const Shape mouth = [c](vec2 p) {
            const float disc = glm::length(p - (c + vec2(0, -6))) - 26.0f;
            // The maximum keeps points that are both in the disc and below its centre line at y
            // 58, which makes the flat upper lip.
            return std::max(disc, p.y - (c.y - 6.0f));
        };
        canvas.Fill(mouth, Palette::Outline);
        canvas.Fill(PixelCanvas::EllipseShape(c + vec2(0, -24), {12, 6}), Color::Hex(0xFF6F7F));
    });
}

const engine::Sprite& ReactionIcons::Exclamation() {
    return Made("Reaction/Exclamation", [](PixelCanvas& canvas) {
        const vec2 c(64, 64);
        Outlined(canvas, PixelCanvas::CircleShape(c, 50), Palette::FireOrange);
        canvas.Fill(PixelCanvas::PolygonShape({{56, 102}, {72, 102}, {68, 52}, {60, 52}}), Color::White());
        canvas.Fill(PixelCanvas::CircleShape({64, 34}, 8), Color::White());
    });
}

std::vector<const engine::Sprite*> ReactionIcons::All() {
    // Calling the getters here paints any icon that is not in the library yet.
    return {&Heart(), &Laugh(), &Exclamation()};
}
