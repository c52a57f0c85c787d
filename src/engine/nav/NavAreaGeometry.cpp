/*
 * Edits area geometry as plain arrays: floor is appended, and a shifted copy leaves its source
 * untouched.
 */
#include "engine/nav/NavAreaGeometry.h"

namespace engine {

void NavAreaGeometry::AddFloorRectangle(float minX, float minZ, float maxX, float maxZ, float y) {
    // Taken before the corners are added, so rectangles can share one list: with four vertices
    // present, the new triangles are 4, 5, 6 and 4, 6, 7.
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({minX, y, minZ});
    vertices.push_back({minX, y, maxZ});
    vertices.push_back({maxX, y, maxZ});
    vertices.push_back({maxX, y, minZ});
    // Counter-clockwise seen from above (+y), as Recast expects for upward faces.
    for (int i : {0, 1, 2, 0, 2, 3})
        triangles.push_back(first + i);
}

NavAreaGeometry NavAreaGeometry::Moved(const glm::vec3& offset) const {
    NavAreaGeometry moved = *this;
    for (glm::vec3& vertex : moved.vertices)
        vertex += offset;
    for (Box& box : moved.boxes)
        box.center += offset;
    for (Cylinder& cylinder : moved.cylinders)
        cylinder.base += offset;
    return moved;
}

}  // namespace engine
