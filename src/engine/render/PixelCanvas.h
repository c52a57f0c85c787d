#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// Paints anti-aliased shapes into a sprite, for pictures drawn in code (icons, panels).
// Coordinates are pixels from the bottom-left corner, y up; shapes blend over what is there.
// A shape is its signed distance: pixels from a point to its edge, negative inside, so shapes
// combine (the nearer of two is their union) and grow (an outline is the shape minus a width).
// A shape may change no faster than the distance it stands for (a distance, or minima, maxima,
// offsets, absolute values and mirror images of distances): painting skips or fills whole blocks far
// from the edge on that promise.
class PixelCanvas {
public:
    using Distance = std::function<float(glm::vec2)>;

    explicit PixelCanvas(Sprite& target) : target(target) {}

    // Paints only the rows [bottom, top] from now on (y up, as the shapes), the same pixels there as
    // painting every row would: a large picture can be painted a band at a time.
    void LimitRows(int bottom, int top) {
        rowBottom = bottom;
        rowTop = top;
    }

    // Paints the shape, looking only inside the box [min, max].
    void Fill(const Distance& shape, glm::vec2 min, glm::vec2 max, const Color& color);
    // Paints the shape wherever it reaches on the sprite.
    void Fill(const Distance& shape, const Color& color);

    void Circle(glm::vec2 center, float radius, const Color& color);
    void Ring(glm::vec2 center, float radius, float thickness, const Color& color);
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& color);
    void Polygon(const std::vector<glm::vec2>& points, const Color& color);

    static Distance CircleShape(glm::vec2 center, float radius);
    // Close to the true distance near the edge, which is all anti-aliasing needs.
    static Distance EllipseShape(glm::vec2 center, glm::vec2 radii);
    static Distance CapsuleShape(glm::vec2 a, glm::vec2 b, float radius);
    static Distance RoundedRectShape(glm::vec2 min, glm::vec2 max, float radius);
    static Distance PolygonShape(std::vector<glm::vec2> points);
    static float PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p);

private:
    void Blend(int x, int y, const Color& color, float coverage);
    // Sets the pixels [x0, x1] x [y0, y1], all on the sprite, to an opaque colour.
    void Cover(int x0, int y0, int x1, int y1, const Color& color);
    // Paints the pixels [x0, x1] x [y0, y1], all on the sprite.
    void FillBlock(const Distance& shape, int x0, int y0, int x1, int y1, const Color& color);

    Sprite& target;
    int rowBottom = 0;
    int rowTop = std::numeric_limits<int>::max();
};

// The square sprite of that name, painted by `paint(PixelCanvas&)` the first time it is asked for.
template <class Paint>
const Sprite& PaintedSprite(std::string_view name, int size, Paint paint) {
    if (const Sprite* known = SpriteLibrary::Find(name)) return *known;
    Sprite sprite(std::string(name), size, size);
    PixelCanvas canvas(sprite);
    paint(canvas);
    return SpriteLibrary::Put(std::move(sprite));
}

}  // namespace engine
