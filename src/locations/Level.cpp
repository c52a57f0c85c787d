#include "locations/Level.h"

#include "engine/scene/Node.h"

engine::NavAreaGeometry Level::WorldNavigationGeometry() const {
    const glm::vec3 origin = GetNode().Position();
    engine::NavAreaGeometry placed = NavigationGeometry;
    for (glm::vec3& vertex : placed.vertices)
        vertex += origin;
    for (engine::NavAreaGeometry::Box& box : placed.boxes)
        box.center += origin;
    for (engine::NavAreaGeometry::Cylinder& cylinder : placed.cylinders)
        cylinder.base += origin;
    return placed;
}
