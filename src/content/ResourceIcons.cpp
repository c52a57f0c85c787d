/*
 * Paints the resource icons from distance shapes that are negative inside, on a canvas 128 pixels
 * wide with y growing upwards. Small helpers join, mirror and outline the shapes; one painter per
 * resource type stacks them from back to front, and the witch painters share Face for the head.
 * Icon selects the painter and hands it to the sprite library under the key from Name.
 */
#include "content/ResourceIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](vec2 p) {
        // The large start value means an empty list gives a shape that contains nothing.
        float d = 1e9f;
        for (const Shape& s : parts)
            d = std::min(d, s(p));
        return d;
    };
}
Shape Mirror(Shape s) {
    // Takes the nearer of the point and its reflection about x = 64, so a part drawn on the left
    // also appears on the right: a query at (98, 104) also tests (30, 104). The 128 has to stay
    // equal to kSize, or the copy lands off centre.
    return [s = std::move(s)](vec2 p) { return std::min(s(p), s({128.0f - p.x, p.y})); };
}

// A shape with the dark outline around it.
void Outlined(PixelCanvas& canvas, const Shape& shape, const Color& fill) {
    canvas.Fill([&](vec2 p) { return shape(p) - kOutline; }, Palette::Outline);
    canvas.Fill(shape, fill);
}
void Plain(PixelCanvas& canvas, const Shape& shape, const Color& fill) {
    canvas.Fill(shape, fill);
}

std::vector<vec2> Star(vec2 c, float outer, float inner) {
    std::vector<vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at 90 degrees, straight up, and goes round in steps of 36 degrees. Even points
        // use the outer radius and odd ones the inner, which gives five tips.
        const float a = 1.5708f + 3.14159265f * static_cast<float>(i) / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return points;
}

// A witch's face: skin, eyes with a glint, a long nose and a grin; eyes show on top of it all.
void Face(PixelCanvas& canvas, vec2 c, float r, const Color& skin) {
    // The radius sizes the head alone; eyes and mouth sit at fixed pixel offsets that suit the 34
    // to 38 used by the painters below. A much smaller head would let them spill over its edge.
    Outlined(canvas, Circle(c, r), skin);
    Plain(canvas, Ellipse(c + vec2(-12, 6), {6, 8}), Palette::Outline);
    Plain(canvas, Ellipse(c + vec2(12, 6), {6, 8}), Palette::Outline);
    // Both glints sit 2 pixels right of their eye's centre and are not mirrored, so the light
    // seems to come from one side.
    Plain(canvas, Circle(c + vec2(-10, 9), 2.2f), Color::White());
    Plain(canvas, Circle(c + vec2(14, 9), 2.2f), Color::White());
    Plain(canvas, Stick(c + vec2(-9, -14), c + vec2(9, -14), 2.5f), Palette::Outline);
}

void Coin(PixelCanvas& canvas) {
    const vec2 c(64, 64);
    Outlined(canvas, Circle(c, 52), Palette::Coin);
    // A ring from 37 to 43 pixels out, which leaves room for the star of radius 26 inside it and a
    // plain rim up to 52 outside.
    Plain(
        canvas, [&](vec2 p) { return std::abs(glm::length(p - c) - 40.0f) - 3.0f; }, Palette::CoinDark);
    Plain(canvas, Poly(Star(c + vec2(0, -2), 26, 11)), Palette::CoinDark);
    Plain(canvas, Ellipse(c + vec2(-22, 26), {12, 7}), Color::White().WithAlpha(0.55f));
}

void Deer(PixelCanvas& canvas) {
    const Color antler = Palette::WitchDeer;
    // Branched antlers on both sides, drawn before the face so it overlaps their roots.
    const Shape antlers = Mirror(Union(
        {Stick({48, 70}, {30, 104}, 5), Stick({36, 94}, {14, 100}, 4.5f), Stick({33, 99}, {38, 117}, 4.5f)}));
    // The branches are joined before outlining, so one border runs around the whole antler and no
    // dark seams cross the forks.
    Outlined(canvas, antlers, antler);
    Outlined(canvas, Mirror(Ellipse({28, 66}, {12, 7})), Color::Hex(0xD9A066));
    Face(canvas, {64, 54}, 36, Color::Hex(0xE0B07A));
}

void Demon(PixelCanvas& canvas) {
    const Shape horns = Mirror(Poly({{40, 72}, {54, 82}, {30, 118}, {22, 94}}));
    Outlined(canvas, horns, Color::Hex(0xF3E6D0));
    Face(canvas, {64, 54}, 38, Palette::WitchDemon);
    Plain(canvas, Mirror(Poly({{44, 64}, {58, 58}, {56, 64}})), Palette::Outline);  // angry brows
}

void Wizard(PixelCanvas& canvas) {
    // Here the face goes first, unlike the other witches, so that the brim and the hat hide the
    // top of the head, which reaches y 80.
    Face(canvas, {64, 46}, 34, Palette::WitchSkin);
    Outlined(canvas, Ellipse({64, 74}, {54, 11}), Palette::WitchWizard);
    Outlined(canvas, Poly({{36, 76}, {92, 76}, {74, 118}}), Palette::WitchWizard);
    // Painted after the cone so that it covers the border along the cone's base at y 76 and joins
    // hat and brim.
    Plain(canvas, Ellipse({64, 74}, {48, 6}), Color::Hex(0x6A34AE));
    Plain(canvas, Poly(Star({68, 96}, 11, 5)), Palette::Accent);
}

void Wolf(PixelCanvas& canvas) {
    const Color fur = Palette::WitchWolf;
    Outlined(canvas, Mirror(Poly({{26, 64}, {52, 84}, {30, 118}})), fur);
    Plain(canvas, Mirror(Poly({{34, 76}, {46, 86}, {34, 108}})), Color::Hex(0xE8A0A8));
    Face(canvas, {64, 58}, 36, fur);
    // The muzzle comes after Face on purpose: it spans y 22 to 50 and hides the mouth line that
    // Face draws at y 44. The nose then goes on top in the same place.
    Outlined(canvas, Ellipse({64, 36}, {20, 14}), Color::Hex(0xD7DDE4));
    Plain(canvas, Ellipse({64, 44}, {8, 6}), Palette::Outline);
}

void Torch(PixelCanvas& canvas) {
    Outlined(canvas, Stick({44, 14}, {72, 70}, 9), Palette::Wood);
    Plain(canvas, Stick({46, 20}, {68, 64}, 3.5f), Palette::WoodDark);
    Outlined(canvas, Stick({66, 64}, {80, 74}, 12), Palette::Iron);
    // A round base and a pointed tip joined into one shape, so the outline follows the whole
    // flame. The yellow core repeats the form at a smaller size.
    const Shape flame = Union({Circle({82, 84}, 20), Poly({{64, 88}, {100, 88}, {92, 118}})});
    Outlined(canvas, flame, Palette::FireOrange);
    Plain(canvas, Union({Circle({83, 82}, 11), Poly({{73, 84}, {94, 84}, {88, 108}})}), Palette::FireYellow);
}

}  // namespace

// Returns the key under which Icon caches the picture. The switches here and in Icon have to list
// the same types, since a type missing from both would get a blank sprite under the fallback key.
std::string ResourceIcons::Name(ResourceType type) {
    switch (type) {
        case ResourceType::Coin:
            return "Icon/Coin";
        case ResourceType::Witch_Deer:
            return "Icon/Witch_Deer";
        case ResourceType::Witch_Demon:
            return "Icon/Witch_Demon";
        case ResourceType::Witch_Wizard:
            return "Icon/Witch_Wizard";
        case ResourceType::Witch_Wolf:
            return "Icon/Witch_Wolf";
        case ResourceType::Torch:
            return "Icon/Torch";
    }
    return "Icon/Unknown";
}

const engine::Sprite& ResourceIcons::Icon(ResourceType type) {
    return engine::PaintedSprite(Name(type), kSize, [type](PixelCanvas& canvas) {
        switch (type) {
            case ResourceType::Coin:
                Coin(canvas);
                break;
            case ResourceType::Witch_Deer:
                Deer(canvas);
                break;
            case ResourceType::Witch_Demon:
                Demon(canvas);
                break;
            case ResourceType::Witch_Wizard:
                Wizard(canvas);
                break;
            case ResourceType::Witch_Wolf:
                Wolf(canvas);
                break;
            case ResourceType::Torch:
                Torch(canvas);
                break;
        }
    });
}
