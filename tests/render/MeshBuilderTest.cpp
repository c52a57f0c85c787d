/*
 * Checks the meshes MeshBuilder makes against facts that can be counted or computed from the
 * triangles alone: sizes, unit normals, bounds, winding, and what sharing corners may change.
 * Three of the tests walk one table of shapes, built anew for each of them. The winding test
 * compares a triangle with a direction known to lead out of its shape; the ring has no such simple
 * direction, so a separate test counts its upward and downward normals instead.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"

namespace {

using engine::MeshBuilder;
using engine::MeshData;
using engine::MeshKind;

struct ShapeCase {
    const char* name;
    MeshData mesh;
    std::size_t vertices;
    std::size_t indices;
};

// Per-face vertices: a triangle has 3, a quad 4; indices are 3 per triangle.
std::vector<ShapeCase> Shapes() {
    // Row order and names both matter: the shared-corner test pairs rows with its counts by
    // position, and the winding test picks its special cases by name. The sums follow the faces:
    // Cylinder(12) has two caps of 12 triangles and 12 side quads, so 36 + 48 + 36 = 120 vertices
    // and 36 + 72 + 36 = 144 indices.
    return {
        {"box", MeshBuilder::Box(), 24, 36},
        {"cylinder", MeshBuilder::Cylinder(12), 12 * 3 + 12 * 4 + 12 * 3, 12 * 12},
        {"cone", MeshBuilder::Cone(12), 12 * 3 + 12 * 3, 12 * 6},
        {"sphere", MeshBuilder::Sphere(12, 8), 2 * 12 * 3 + 6 * 12 * 4, 2 * 12 * 3 + 6 * 12 * 6},
        {"capsule", MeshBuilder::Capsule(12, 3), 2 * 12 * 3 + 5 * 12 * 4, 2 * 12 * 3 + 5 * 12 * 6},
        {"ring", MeshBuilder::Ring(24), 4 * 24 * 4, 4 * 24 * 6},
        {"torus", MeshBuilder::Torus(16, 8), 16 * 8 * 4, 16 * 8 * 6},
        {"plane", MeshBuilder::Plane(), 4, 6},
        {"quad", MeshBuilder::Quad(), 4, 6},
    };
}

TEST(MeshBuilder, CountsNormalsAndBounds) {
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        EXPECT_EQ(shape.mesh.vertices.size(), shape.vertices);
        EXPECT_EQ(shape.mesh.indices.size(), shape.indices);
        // Normals must have unit length, and positions must stay within 0.5 of the origin on each
        // axis, so a shape fits a unit cube.
        for (const auto& v : shape.mesh.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LE(std::abs(v.position[axis]), 0.5f + 1e-5f);
        }
        for (auto index : shape.mesh.indices)
            EXPECT_LT(index, shape.mesh.vertices.size());
    }
}

// Triangles wind so that their cross product points out of the shape; the renderer culls by it.
TEST(MeshBuilder, TrianglesFaceOutwards) {
    // Nearest point on the circle of radius 0.38 in the plane y = 0, taken as the middle of the
    // tube: (0.5, 0, 0) gives (0.38, 0, 0), so outward there is +x. The length test keeps a point
    // on the axis from dividing by zero.
    auto centreOfTorusTube = [](const glm::vec3& p) {
        const glm::vec2 flat(p.x, p.z);
        const float len = glm::length(flat);
        const glm::vec2 onCircle = len > 0.0f ? flat / len * (0.5f - 0.12f) : glm::vec2(0.0f);
        return glm::vec3(onCircle.x, 0.0f, onCircle.y);
    };
    for (const ShapeCase& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const std::string name = shape.name;
        const auto& m = shape.mesh;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const glm::vec3 a = m.vertices[m.indices[t]].position;
            const glm::vec3 b = m.vertices[m.indices[t + 1]].position;
            const glm::vec3 c = m.vertices[m.indices[t + 2]].position;
            const glm::vec3 cross = glm::cross(b - a, c - a);
            const glm::vec3 centroid = (a + b + c) / 3.0f;
            // For a convex shape around the origin the centroid itself points outwards. The torus
            // is measured from its tube, because the side facing the hole looks towards the axis;
            // the flat shapes enclose nothing, so their front is given outright.
            glm::vec3 outward = centroid;
            if (name == "torus") outward = centroid - centreOfTorusTube(centroid);
            if (name == "plane") outward = glm::vec3(0, 1, 0);
            if (name == "quad") outward = glm::vec3(0, 0, -1);
            if (name == "ring") continue;  // a washer has inward faces too; checked below
            // Being strictly above zero, this also rejects a triangle of no area, before the next
            // check normalizes its cross product.
            EXPECT_GT(glm::dot(cross, outward), 0.0f) << "triangle " << t / 3;
            EXPECT_GT(glm::dot(m.vertices[m.indices[t]].normal, glm::normalize(cross)), 0.99f);
        }
    }
}

// Sharing corners keeps every triangle where it was, wound the same way (only turned), with its face
// normal on its last corner, where flat shading takes it from; a corner is kept once per position
// where the faces allow it (a lathe's or a torus's grid, a box), a few more on the spheres' caps.
TEST(MeshBuilder, SharedCornersKeepEveryTriangleAndItsFlatNormal) {
    // In the order of Shapes(). The cylinder keeps two circles of 12 and two cap centres, 26 in
    // all; Sphere(12, 8) has 7 circles of 12 and two poles, 86 positions, and needs 11 vertices
    // more.
    const std::size_t shared[] = {8, 26, 14, 97, 85, 96, 128, 4, 4};
    const std::vector<ShapeCase> shapes = Shapes();
    ASSERT_EQ(shapes.size(), std::size(shared));
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        SCOPED_TRACE(shapes[s].name);
        const MeshData& faces = shapes[s].mesh;
        const MeshData corners = faces.SharedCorners();
        EXPECT_EQ(corners.vertices.size(), shared[s]);
        ASSERT_EQ(corners.indices.size(), faces.indices.size());
        for (std::size_t t = 0; t + 2 < faces.indices.size(); t += 3) {
            const glm::vec3 before[3] = {faces.vertices[faces.indices[t]].position,
                                         faces.vertices[faces.indices[t + 1]].position,
                                         faces.vertices[faces.indices[t + 2]].position};
            glm::vec3 after[3];
            for (std::size_t i = 0; i < 3; ++i) {
                ASSERT_LT(corners.indices[t + i], corners.vertices.size());
                after[i] = corners.vertices[corners.indices[t + i]].position;
            }
            // Looks for the rotation that maps the old corners to the new ones: b, c, a matches at
            // r = 1, while a, c, b is a flipped triangle and matches none, leaving -1.
            int turn = -1;
            for (int r = 0; r < 3 && turn < 0; ++r) {
                bool same = true;
                for (int i = 0; i < 3; ++i)
                    same = same && after[i] == before[(i + r) % 3];
                if (same) turn = r;
            }
            EXPECT_GE(turn, 0) << "triangle " << t / 3 << " moved or turned over";
            const glm::vec3 flat = corners.vertices[corners.indices[t + 2]].normal;
            EXPECT_EQ(flat, faces.vertices[faces.indices[t]].normal) << "triangle " << t / 3;
        }
        for (const auto& v : corners.vertices)
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
}

TEST(MeshBuilder, RingHasTopAndBottomFaces) {
    const MeshData ring = MeshBuilder::Ring(24);
    int up = 0, down = 0;
    // Each of the 24 segments has one quad facing up and one facing down, 96 vertices either way;
    // the walls have sideways normals and count for neither.
    for (const auto& v : ring.vertices) {
        if (v.normal.y > 0.99f) ++up;
        if (v.normal.y < -0.99f) ++down;
    }
    EXPECT_EQ(up, 24 * 4);
    EXPECT_EQ(down, 24 * 4);
}

TEST(MeshBuilder, BuildCoversEveryKind) {
    // Count serves as the end of the range, so a kind added before it is tested without a change
    // here.
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
        EXPECT_FALSE(MeshBuilder::Build(static_cast<MeshKind>(k)).indices.empty()) << k;
    }
}

}  // namespace
