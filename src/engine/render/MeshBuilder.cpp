/*
 * Generates the shapes as triangles with outward normals. Round shapes except the torus are
 * profiles that Lathe turns around the y axis; box, plane and quad are made of AddFace squares.
 * Corner order matters throughout, since MeshData derives the normals from it and the renderer
 * culls by it.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The modulo makes the last segment end on exactly the same point as the first begins, so no seam
// opens: with 12 segments, i = 12 gives angle 0 again.
glm::vec3 OnRing(float radius, float y, int i, int segments) {
    const float angle = kTau * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A square face of side 1 around `center`; u x v is its outward normal.
void AddFace(MeshData& mesh, const glm::vec3& center, const glm::vec3& u, const glm::vec3& v) {
    const glm::vec3 hu = u * 0.5f;
    const glm::vec3 hv = v * 0.5f;
    // The corners run around the face starting along u and then v, which makes the computed normal
    // u x v. Swapping u and v turns the face over.
    mesh.AddQuad(center - hu - hv, center + hu - hv, center + hu + hv, center - hu + hv);
}

}  // namespace

MeshData MeshBuilder::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Cylinder:
            return Cylinder();
        case MeshKind::Cone:
            return Cone();
        case MeshKind::Sphere:
            return Sphere();
        case MeshKind::Capsule:
            return Capsule();
        case MeshKind::Ring:
            return Ring();
        case MeshKind::Torus:
            return Torus();
        case MeshKind::Plane:
            return Plane();
        case MeshKind::Quad:
            return Quad();
        case MeshKind::Count:
            break;
    }
    // Reached for Count or a value outside the enum, so the caller still gets a drawable mesh.
    return Box();
}

MeshData MeshBuilder::Box() {
    MeshData mesh;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each pair is ordered so that its cross product points outward: y x z = x for this face, and
    // z x y = -x for the opposite one.
    AddFace(mesh, x * 0.5f, y, z);
    AddFace(mesh, -x * 0.5f, z, y);
    AddFace(mesh, y * 0.5f, z, x);
    AddFace(mesh, -y * 0.5f, x, z);
    AddFace(mesh, z * 0.5f, x, y);
    AddFace(mesh, -z * 0.5f, y, x);
    return mesh;
}

// Joins each pair of neighbouring profile points into a band of flat faces. The profile must run
// down the outside, as the reverse order would turn the normals inward. Fewer than two points give
// an empty mesh.
MeshData MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments, bool closed) {
    MeshData mesh;
    if (profile.size() < 2) return mesh;
    segments = std::max(segments, 3);
    // A closed profile has one more band, from the last point back to the first: four points give
    // four bands instead of three.
    const std::size_t bands = closed ? profile.size() : profile.size() - 1;
    for (std::size_t j = 0; j < bands; ++j) {
        const glm::vec2 upper = profile[j];
        const glm::vec2 lower = profile[(j + 1) % profile.size()];
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 a = OnRing(upper.x, upper.y, i, segments);
            const glm::vec3 b = OnRing(upper.x, upper.y, i + 1, segments);
            const glm::vec3 c = OnRing(lower.x, lower.y, i + 1, segments);
            const glm::vec3 d = OnRing(lower.x, lower.y, i, segments);
            // On the axis a ring shrinks to one point. With both ends there the band has no area;
            // with one end there, two corners coincide and a triangle replaces the quad.
            if (upper.x <= 0.0f && lower.x <= 0.0f) continue;
            if (upper.x <= 0.0f) {
                mesh.AddTriangle(a, c, d);
            } else if (lower.x <= 0.0f) {
                mesh.AddTriangle(a, b, d);
            } else {
                mesh.AddQuad(a, b, c, d);
            }
        }
    }
    return mesh;
}

// The profile goes from the centre of the top to the rim, down the side and back to the centre, so
// both caps come from the same turn.
MeshData MeshBuilder::Cylinder(int segments) {
    return Lathe({{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, segments);
}

MeshData MeshBuilder::Cone(int segments) {
    return Lathe({{0.0f, 0.5f}, {0.5f, -0.5f}, {0.0f, -0.5f}}, segments);
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int j = 0; j <= rings; ++j) {
        const float phi = std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(rings);
        // The poles are set to radius 0 outright, because the sine of a rounded pi is not exactly
        // 0 and the end points would miss the axis.
        profile.push_back({j == 0 || j == rings ? 0.0f : 0.5f * std::sin(phi), 0.5f * std::cos(phi)});
    }
    return Lathe(profile, segments);
}

MeshData MeshBuilder::Capsule(int segments, int capRings) {
    capRings = std::max(capRings, 1);
    constexpr float radius = 0.25f;
    constexpr float halfBody = 0.25f;
    std::vector<glm::vec2> profile;
    for (int j = 0; j <= capRings; ++j) {
        const float phi =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(capRings);
        profile.push_back({j == 0 ? 0.0f : radius * std::sin(phi), halfBody + radius * std::cos(phi)});
    }
    // The second quarter circle starts at the radius where the first ended, but 0.5 lower, so the
    // band between them is the straight body. Heights run from 0.25 + 0.25 = 0.5 to -0.5.
    for (int j = 0; j <= capRings; ++j) {
        const float phi = 0.5f * std::numbers::pi_v<float> * (1.0f + static_cast<float>(j) / capRings);
        profile.push_back(
            {j == capRings ? 0.0f : radius * std::sin(phi), -halfBody + radius * std::cos(phi)});
    }
    return Lathe(profile, segments);
}

MeshData MeshBuilder::Ring(int segments, float inner, float height) {
    // Keeps the hole open and the inner edge inside the outer radius of 0.5.
    inner = std::clamp(inner, 0.01f, 0.49f);
    const float h = 0.5f * height;
    return Lathe({{inner, h}, {0.5f, h}, {0.5f, -h}, {inner, -h}}, segments, true);
}

MeshData MeshBuilder::Torus(int segments, int tubeSegments, float tube) {
    MeshData mesh;
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    tube = std::clamp(tube, 0.01f, 0.25f);
    // Keeps the outer radius at 0.5: a tube of 0.12 gives 0.38 for the centre line and 0.26 for
    // the hole. The limit of 0.25 above stops the tube from crossing the axis.
    const float major = 0.5f - tube;
    auto point = [&](int i, int j) {
        const float theta = kTau * static_cast<float>(i % segments) / static_cast<float>(segments);
        const float psi = kTau * static_cast<float>(j % tubeSegments) / static_cast<float>(tubeSegments);
        const float r = major + tube * std::cos(psi);
        return glm::vec3(r * std::cos(theta), tube * std::sin(psi), r * std::sin(theta));
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < tubeSegments; ++j) {
            mesh.AddQuad(point(i, j), point(i, j + 1), point(i + 1, j + 1), point(i + 1, j));
        }
    }
    return mesh;
}

MeshData MeshBuilder::Plane() {
    MeshData mesh;
    // z x x = y, so the face looks up.
    AddFace(mesh, glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0));
    return mesh;
}

MeshData MeshBuilder::Quad() {
    MeshData mesh;
    // y x x = -z, so the face looks towards -z.
    AddFace(mesh, glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0));
    return mesh;
}

}  // namespace engine
