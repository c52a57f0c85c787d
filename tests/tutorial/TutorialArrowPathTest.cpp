/*
 * Runs the guide line over a small navigation mesh and checks its points, its texture pattern and
 * how it follows a moving end. The fixture builds a walled floor, then a scene with a start, a
 * target and the path component writing to a line renderer. The tests set or move the target, step
 * the scene and read the result. Searches are about a second apart, so a moved target shows up
 * only after some frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "tutorial/TutorialArrowPath.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;

// A floor with a wall across its middle; the path runs from the west to the east side.
struct PathRig : ::testing::Test {
    // Members are destroyed in reverse order: navigation goes before the scene it refers to, and
    // the registry outlives the components that keep a pointer to it.
    DependencyContainer registry;
    engine::Scene scene;
    engine::NavigationWorld navigation{scene};
    TutorialArrowPath* path = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::Node* from = nullptr;
    engine::Node* target = nullptr;

    void SetUp() override {
        engine::NavAreaGeometry floor;
        floor.AddFloorRectangle(-12.0f, -12.0f, 12.0f, 12.0f);
        // The box stands on the straight way from x = -8 to x = 8 at z = 0. The floor reaches z =
        // 12 on both sides, which leaves room to walk round it.
        floor.boxes.push_back({{0.0f, 0.5f, 0.0f}, {1.0f, 0.5f, 6.0f}, 0.0f});
        ASSERT_TRUE(navigation.BuildArea("floor", floor));
        scene.Instantiate([&](engine::Node& root) {
            from = &root.CreateChild("Hero");
            from->SetPosition({-8.0f, 0.0f, 0.0f});
            target = &root.CreateChild("Step");
            target->SetPosition({8.0f, 0.0f, 0.0f});
            engine::Node& node = root.CreateChild("Path");
            line = &node.AddComponent<engine::LineRenderer>();
            path = &node.AddComponent<TutorialArrowPath>();
            path->dependencyContainerSO = &registry;
            path->pathRenderer = line;
            path->pointFrom = from;
            path->height = 2.0f;
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(kDt, kDt);
    }
    const std::vector<glm::vec3>& Points() { return path->ResultPath(); }
};

TEST_F(PathRig, ANewEndSnapsTheLineToTheCornersAboveTheMeshAndTheLengthSetsItsPattern) {
    path->SetTargetTransform(target);
    Frames(1);
    // A start, at least one bend and an end make three points; a straight line through the wall
    // would have two.
    ASSERT_GE(Points().size(), 3u) << "the wall bends the way";
    EXPECT_NEAR(glm::distance(Points().front(), from->Position() + glm::vec3(0, 2, 0)), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(Points().back(), target->Position() + glm::vec3(0, 2, 0)), 0.0f, 0.3f);
    ASSERT_EQ(line->Positions(), Points());
    float length = 0.0f;
    for (std::size_t i = 1; i < Points().size(); ++i)
        length += glm::distance(Points()[i - 1], Points()[i]);
    EXPECT_FLOAT_EQ(line->textureScale.x, length * 2.5f);
    EXPECT_FLOAT_EQ(line->textureOffset.x, -length * 2.5f);
    // With no end the line is taken off the floor.
    path->SetTargetTransform(nullptr);
    // No frame runs in between, so clearing the target has to empty both the path and the renderer
    // at once.
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(PathRig, TheSameNumberOfCornersGlidesAtItsRateAndANewNumberSnaps) {
    path->SetTargetTransform(target);
    Frames(1);
    const std::size_t corners = Points().size();
    // The end moves a little: the next search (a second later) finds as many corners.
    target->SetPosition({8.0f, 0.0f, 1.0f});
    const glm::vec3 goal = target->Position() + glm::vec3(0, 2, 0);
    // Measured to the new goal while the line still ends at the old one, so it starts at about 1.
    float before = glm::distance(Points().back(), goal);
    bool glided = false;
    // 90 frames are 1.5 s, enough to include the next search. Until then the distance stays put,
    // and the loop stops at the first frame that comes closer.
    for (int frame = 0; frame < 90 && !glided; ++frame) {
        Frames(1);
        const float now = glm::distance(Points().back(), goal);
        if (now < before - 1e-4f) {
            // At 60 steps a second one frame covers 5/60 of the way, so a distance of 1 shrinks to
            // about 0.917. This holds only while the corner count is unchanged; another count
            // would snap.
            ASSERT_EQ(Points().size(), corners);
            // One frame's share of the way: 5 per second.
            EXPECT_NEAR(now, before * (1.0f - 5.0f * kDt), 1e-3f);
            glided = true;
        }
        before = now;
    }
    ASSERT_TRUE(glided) << "the line never followed the new end";

    // In plain sight of the hero: two corners, taken at once at the next search.
    target->SetPosition({-8.0f, 0.0f, 8.0f});
    // Waits for the first frame on which the corner count differs, and fails if none comes within
    // 1.5 s.
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            if (Points().size() != corners) return true;
        }
        return false;
    }());
    EXPECT_EQ(Points().size(), 2u);
    // Checked on the very frame the count changed. The end had some 17 units to go, so a glide
    // would still be far away, and only a snap lands within 0.3.
    EXPECT_NEAR(glm::distance(Points().back(), target->Position() + glm::vec3(0, 2, 0)), 0.0f, 0.3f);
}

}  // namespace
