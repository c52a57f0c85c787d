#pragma once

namespace engine {

// The low-poly shapes the renderer builds in code. Each fits a unit box centred on the origin.
enum class MeshKind {
    Box,
    Cylinder,
    Cone,
    Sphere,
    Capsule,
    Ring,
    Torus,
    Plane,
    Quad,
    Count,
};

}  // namespace engine
