#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// Ry * Rx * Rz from the library's own axis-angle quaternions.
glm::quat ReferenceQuat(const glm::vec3& degrees) {
    const glm::dvec3 r = glm::radians(glm::dvec3(degrees));
    const glm::dquat q = glm::angleAxis(r.y, glm::dvec3(0, 1, 0)) * glm::angleAxis(r.x, glm::dvec3(1, 0, 0)) *
                         glm::angleAxis(r.z, glm::dvec3(0, 0, 1));
    return glm::quat(q);
}

// Euler angles to a quaternion: the same quaternion (sign included) as the axis products, within float
// precision, for every quarter of the half angle, negative angles and the large angles that spins
// adding turns reach.
TEST(NodeTransform, QuaternionFromEulerMatchesTheAxisProducts) {
    const glm::vec3 cases[] = {
        {0, 0, 0},
        {90, 0, 0},
        {0, 180, 0},
        {0, 0, 270},
        {45, 135, 225},
        {-30, -200, -359},
        {359.9f, 0.1f, 719},
        {720, -720, 1080},
        {30, 45, 60},
        {10, 200, 350},
        {90 * 501.0f, 0, 0},
        {0, -12345.5f, 0},
        {0, 0, 4 * 360 + 13.0f},
        {-90, 0, 0},          // half angles on the boundary between two quarters
        {0, 450, 0},
        {0, 0, -630},
        {0, 0, 1.0e6f},       // a spin after hours of play
        {-45, 0, 3600 + 90},  // two axes, one on a boundary
    };
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        const glm::quat got = engine::Node::QuatFromEuler(e);
        const glm::quat want = ReferenceQuat(e);
        // Large angles carry float rounding of the angle itself, whatever the sine.
        const float tolerance = glm::length(e) > 2000.0f ? 2e-4f : 1e-6f;
        EXPECT_NEAR(got.w, want.w, tolerance);
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, tolerance);
        EXPECT_NEAR(glm::length(got), 1.0f, 1e-6f);
    }
}

// A world position lands where it was asked for under the scene root, moved or not, and under a
// turned and scaled parent.
TEST(NodeTransform, WorldPositionLandsUnderAnyParent) {
    struct Case {
        const char* name;
        bool moveRoot;
        bool underParent;
    };
    const Case cases[] = {
        {"untransformed root", false, false},
        {"moved root", true, false},
        {"turned parent", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene;
        if (c.moveRoot) {
            scene.Root().SetLocalPosition({10, 0, -4});
            scene.Root().SetLocalEulerAngles({0, 90, 0});
        }
        engine::Node& parent = scene.CreateNode("parent");
        parent.SetLocalPosition({1, 2, 3});
        parent.SetLocalEulerAngles({0, 45, 0});
        parent.SetLocalScale(glm::vec3(2.0f));
        engine::Node& node = c.underParent ? parent.CreateChild("node") : scene.CreateNode("node");
        const glm::vec3 target(3, -1, 7);
        node.SetPosition(target);
        EXPECT_NEAR(glm::length(node.Position() - target), 0.0f, 1e-4f);
        if (!c.moveRoot && !c.underParent) EXPECT_EQ(node.LocalPosition(), target);
    }
}

}  // namespace
