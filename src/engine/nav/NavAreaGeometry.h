#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// What an area's navigation mesh is built from: walkable floor triangles and obstacles that cut
// holes in it (agents keep their radius away from them).
struct NavAreaGeometry {
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.5f};
        float yawDegrees = 0.0f;  // turn about the up axis
        bool operator==(const Box&) const = default;
    };
    struct Cylinder {
        glm::vec3 base{0.0f};  // centre of the bottom disc
        float radius = 0.5f;
        float height = 2.0f;
        bool operator==(const Cylinder&) const = default;
    };

    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle, counter-clockwise seen from above
    std::vector<Box> boxes;
    std::vector<Cylinder> cylinders;

    // Adds a flat rectangle of floor from `min` to `max` (x, z) at height y.
    void AddFloorRectangle(float minX, float minZ, float maxX, float maxZ, float y = 0.0f);
    // The same floor and obstacles moved by `offset`.
    NavAreaGeometry Moved(const glm::vec3& offset) const;

    bool operator==(const NavAreaGeometry&) const = default;
};

}  // namespace engine
