#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshKind.h"

namespace engine {

// Builds the low-poly shapes. Every shape is centred on the origin and fits a unit box; the y axis
// is the axis of the round shapes.
class MeshBuilder {
public:
    static MeshData Build(MeshKind kind);

    static MeshData Box();
    static MeshData Cylinder(int segments = 12);
    static MeshData Cone(int segments = 12);
    static MeshData Sphere(int segments = 12, int rings = 8);
    // Radius 0.25, height 1: a body shape.
    static MeshData Capsule(int segments = 12, int capRings = 3);
    // A flat washer in the xz plane: outer radius 0.5, inner radius `inner`, height `height`.
    static MeshData Ring(int segments = 24, float inner = 0.4f, float height = 0.04f);
    static MeshData Torus(int segments = 16, int tubeSegments = 8, float tube = 0.12f);
    // The xz plane facing up.
    static MeshData Plane();
    // The xy plane facing -z, towards a camera looking along +z.
    static MeshData Quad();

    // Turns a profile (x = radius, y = height, from the top down) around the y axis. A point of
    // radius 0 closes the surface there with triangles; `closed` joins the last point to the first.
    static MeshData Lathe(const std::vector<glm::vec2>& profile, int segments, bool closed = false);
};

}  // namespace engine
