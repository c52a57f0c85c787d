/*
 * Paints the upgrade icons from signed distance shapes, which are negative inside and measured in
 * pixels on a 128 by 128 canvas with y growing upwards. Icon picks a painter by property type and
 * passes it to the sprite library together with the key from Name. The painters layer their
 * shapes, so a later fill covers an earlier one and the order of calls decides what overlaps what.
 */
#include "content/PropertyIcons.h"

#include <cmath>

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

const auto Circle = PixelCanvas::CircleShape;
const auto Ellipse = PixelCanvas::EllipseShape;
const auto Stick = PixelCanvas::CapsuleShape;
const auto Poly = PixelCanvas::PolygonShape;

void Outlined(PixelCanvas& canvas, const Shape& shape, const Color& fill) {
    // Subtracting the outline width grows the shape by 6 pixels. A point 4 pixels outside gives 4
    // - 6 = -2 and turns dark, and the second fill then leaves it alone, so the border shows
    // around the colour.
    canvas.Fill([&](vec2 p) { return shape(p) - kOutline; }, Palette::Outline);
    canvas.Fill(shape, fill);
}

// A ring band of the given radius and half width.
Shape Band(vec2 c, float radius, float halfWidth) {
    // With radius 36 and half width 4.5, a point 40 from the centre gives 4 - 4.5 = -0.5 and is
    // inside, while one at 42 gives 1.5 and is outside. The values are captured by copy because
    // the returned shape outlives this call.
    return [c, radius, halfWidth](vec2 p) { return std::abs(glm::length(p - c) - radius) - halfWidth; };
}

void Rope(PixelCanvas& canvas) {
    const Color rope = Color::Hex(0xD9B27C);
    const vec2 c(52, 52);
    // Largest ring first: the outline of the 24 ring reaches out to 34.5 and so covers the inner
    // edge of the 36 ring, which starts at 31.5. That dark line separates the coils.
    for (float radius : {36.0f, 24.0f, 12.0f})
        Outlined(canvas, Band(c, radius, 4.5f), rope);
    // The free end runs up to the harpoon tip.
    Outlined(canvas, Stick({86, 52}, {100, 96}, 4.5f), rope);
    Outlined(canvas, Poly({{100, 122}, {86, 94}, {114, 94}}), Palette::Iron);
}

void Attack(PixelCanvas& canvas) {
    Outlined(canvas, Stick({22, 22}, {78, 78}, 7), Palette::Wood);
    Outlined(canvas, Poly({{112, 112}, {70, 96}, {96, 70}}), Palette::Iron);
    Outlined(canvas, Poly({{72, 92}, {60, 70}, {70, 60}, {92, 72}}), Palette::Iron);
    // The strike's flash.
    canvas.Fill(Poly({{18, 112}, {40, 100}, {30, 90}}), Palette::Accent);
    // The same triangle with x and y swapped, which mirrors the flash across the harpoon's
    // diagonal.
    canvas.Fill(Poly({{112, 18}, {100, 40}, {90, 30}}), Palette::Accent);
}

void Bag(PixelCanvas& canvas) {
    const Color sack = Color::Hex(0xB98B55);
    Outlined(canvas, Ellipse({64, 50}, {46, 40}), sack);
    Outlined(canvas, Poly({{46, 86}, {82, 86}, {92, 110}, {36, 110}}), sack);
    Outlined(canvas, Stick({44, 86}, {84, 86}, 5), Palette::Leather);
    // A patch and a "+" for the extra room.
    canvas.Fill(Stick({64, 34}, {64, 62}, 6), Palette::Accent);
    canvas.Fill(Stick({50, 48}, {78, 48}, 6), Palette::Accent);
}

void Staff(PixelCanvas& canvas) {
    Outlined(canvas, Poly({{14, 6}, {74, 6}, {66, 46}, {22, 46}}), Palette::FireStaffTabard);
    Outlined(canvas, Circle({44, 66}, 24), Palette::Skin);
    Outlined(canvas, Ellipse({44, 86}, {26, 10}), Palette::FireStaffTabard);
    canvas.Fill(Circle({36, 68}, 3.5f), Palette::Outline);
    canvas.Fill(Circle({52, 68}, 3.5f), Palette::Outline);
    Outlined(canvas, Stick({84, 20}, {98, 82}, 6), Palette::Wood);
    Outlined(canvas, Circle({100, 96}, 15), Palette::FireOrange);
    canvas.Fill(Circle({100, 94}, 8), Palette::FireYellow);
}

}  // namespace

std::string PropertyIcons::Name(PlayerPropertyType type) {
    // The name is the cache key, so two pictures must not share one. A new type needs a case here
    // and in Icon; without them it gets the fallback key and an empty painter.
    switch (type) {
        case PlayerPropertyType::RopeDistance:
            return "Icon/RopeDistance";
        case PlayerPropertyType::AttackForce:
            return "Icon/AttackForce";
        case PlayerPropertyType::CapacityBag:
            return "Icon/CapacityBag";
        case PlayerPropertyType::FirePerson:
            return "Icon/FirePerson";
    }
    return "Icon/Unknown";
}

const engine::Sprite& PropertyIcons::Icon(PlayerPropertyType type) {
    return engine::PaintedSprite(Name(type), kSize, [type](PixelCanvas& canvas) {
        switch (type) {
            case PlayerPropertyType::RopeDistance:
                Rope(canvas);
                break;
            case PlayerPropertyType::AttackForce:
                Attack(canvas);
                break;
            case PlayerPropertyType::CapacityBag:
                Bag(canvas);
                break;
            case PlayerPropertyType::FirePerson:
                Staff(canvas);
                break;
        }
    });
}
