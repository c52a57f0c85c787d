#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/math/Color.h"

namespace engine {

class Sprite;

// Paints anti-aliased shapes into a sprite, for pictures drawn in code (icons, panels).
// Coordinates are pixels from the bottom-left corner, y up; shapes blend over what is there.
class PixelCanvas {
public:
    // Signed distance in pixels from a point to a shape's edge, negative inside.
    using Distance = std::function<float(glm::vec2)>;

    explicit PixelCanvas(Sprite& target) : target(target) {}

    void Clear(const Color& color = Color::Clear());
    void Circle(glm::vec2 center, float radius, const Color& color);
    void Ring(glm::vec2 center, float radius, float thickness, const Color& color);
    void Ellipse(glm::vec2 center, glm::vec2 radii, const Color& color);
    void RoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Color& color);
    void Capsule(glm::vec2 a, glm::vec2 b, float radius, const Color& color);
    void Polygon(const std::vector<glm::vec2>& points, const Color& color);
    // Any shape given by its distance, painted inside the box [min, max].
    void Fill(const Distance& distance, glm::vec2 min, glm::vec2 max, const Color& color);

    static float PolygonDistance(const std::vector<glm::vec2>& points, glm::vec2 p);

private:
    void Blend(int x, int y, const Color& color, float coverage);

    Sprite& target;
};

}  // namespace engine
