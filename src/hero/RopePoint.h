#pragma once

#include <glm/vec3.hpp>

// One vertex of the rope polyline, in world space.
class RopePoint {
public:
    glm::vec3 PointLine{0.0f};

    RopePoint() = default;
    explicit RopePoint(const glm::vec3& point) : PointLine(point) {}

    void SetPoint(const glm::vec3& pos) { PointLine = pos; }
};
