#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "../hero/DrawnOutline.h"
#include "content/LevelContent.h"
#include "core/DependencyContainer.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"
#include "engine/time/Clock.h"
#include "locations/Level.h"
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

TEST_F(PathRig, ASmallMoveOfAnEndGlidesAtItsRateAndAFarOneIsDrawnAtOnce) {
    path->SetTargetTransform(target);
    Frames(1);
    const std::size_t corners = Points().size();
    // The end moves less than the glide's reach: the next search (a second later) finds as many
    // corners, and the line glides there.
    target->SetPosition({8.0f, 0.0f, 0.25f});
    const glm::vec3 goal = target->Position() + glm::vec3(0, 2, 0);
    float before = glm::distance(Points().back(), goal);
    bool glided = false;
    for (int frame = 0; frame < 90 && !glided; ++frame) {
        Frames(1);
        const float now = glm::distance(Points().back(), goal);
        if (now < before - 1e-4f) {
            ASSERT_EQ(Points().size(), corners);
            // One frame's share of the way: 5 per second.
            EXPECT_NEAR(now, before * (1.0f - 5.0f * kDt), 1e-3f);
            glided = true;
        }
        before = now;
    }
    ASSERT_TRUE(glided) << "the line never followed the new end";

    // Farther: looked for at once and drawn where it is, round the wall or in plain sight of the hero
    // (two corners).
    for (const glm::vec3& to : {glm::vec3(8.0f, 0.0f, 3.0f), glm::vec3(-8.0f, 0.0f, 8.0f)}) {
        target->SetPosition(to);
        Frames(1);
        EXPECT_NEAR(glm::distance(Points().back(), to + glm::vec3(0, 2, 0)), 0.0f, 0.05f);
    }
    EXPECT_EQ(Points().size(), 2u);
}

// The tutorial's meadow, a walker going round it and ends that move and change as the nearest
// witch does.
struct MeadowPath : ::testing::Test {
    DependencyContainer registry;
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    TutorialArrowPath* path = nullptr;
    engine::Node* walker = nullptr;
    std::vector<engine::Node*> ends;
    std::vector<glm::vec3> homes;  // where the ends wander about
    // What is drawn standing on the meadow, seen from above: rocks as their boxes, round props as
    // the circle their widest part covers.
    std::vector<engine::WorldShape> props;

    void SetUp() override {
        engine::Node& level = scene.Instantiate(LevelContent::LayoutTemplate(0), nullptr, "Level");
        ASSERT_TRUE(navigation.BuildArea("Location", level.GetComponent<Level>()->WorldNavigationGeometry()));
        std::vector<engine::Collider*> solids;
        level.GetComponentsInChildren(solids);
        for (const engine::Collider* solid : solids) {
            if (solid->GetNode().Name().rfind("Obstacle", 0) != 0) continue;
            engine::WorldShape shape = solid->GetWorldShape();
            if (shape.kind == engine::ShapeKind::Capsule) {
                std::vector<glm::vec3> points;
                for (const engine::MeshRenderer* part : ShownParts(solid->GetNode()))
                    DrawnPointsBelow(*part, 1e9f, points);
                shape.radius = ReachFrom(shape.a, points);
            }
            props.push_back(shape);
        }
        ASSERT_EQ(props.size(), 5u);
        scene.Instantiate([&](engine::Node& root) {
            walker = &root.CreateChild("Hero");
            homes = {{-8, 0, 10.5f}, {8.5f, 0, 9.8f}, {-10.5f, 0, -5}, {6, 0, -3.5f}, {-3, 0, 6}};
            for (std::size_t i = 0; i < homes.size(); ++i)
                ends.push_back(&root.CreateChild("Witch"));
            engine::Node& node = root.CreateChild("Path");
            node.AddComponent<engine::LineRenderer>();
            path = &node.AddComponent<TutorialArrowPath>();
            path->dependencyContainerSO = &registry;
            path->pathRenderer = node.GetComponent<engine::LineRenderer>();
            path->pointFrom = walker;
            path->height = 0.12f;
        });
    }
};

// However the walker goes and whichever end the line is switched to, the drawn line keeps clear of
// every prop: it is never drawn through a rock or under a crown.
TEST_F(MeadowPath, TheDrawnLineGoesRoundEveryProp) {
    constexpr float kHalfWidth = 0.2f;
    const std::vector<glm::vec3> loop = {{0, 0, -9}, {9, 0, -9}, {10, 0, 4}, {0, 0, 10}, {-10, 0, 9},
                                         {-10, 0, -9}};
    walker->SetPosition(loop.front());
    engine::NavPath route;
    std::size_t leg = 0, corner = 0;
    int crossings = 0, drawn = 0, bent = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        // The nearest witch changes every second and a half, and each witch wanders about.
        if (frame % 90 == 0) path->SetTargetTransform(ends[(frame / 90) % ends.size()]);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const float t = 1.5f * frame * kDt + static_cast<float>(i);
            ends[i]->SetPosition(homes[i] + glm::vec3(std::cos(t), 0.0f, std::sin(t)));
        }
        // The walker goes round the meadow on the mesh at the hero's speed.
        if (corner >= route.Corners().size()) {
            const glm::vec3 to = loop[(leg + 1) % loop.size()];
            leg = (leg + 1) % loop.size();
            ASSERT_TRUE(navigation.CalculatePath(walker->Position(), to, engine::NavigationWorld::kAllAreas, route));
            corner = 0;
        }
        const glm::vec3 goal = route.Corners()[corner];
        const glm::vec3 step = goal - walker->Position();
        const float reach = 6.0f * kDt;
        if (glm::length(step) <= reach) {
            walker->SetPosition(goal);
            ++corner;
        } else {
            walker->SetPosition(walker->Position() + glm::normalize(step) * reach);
        }
        scene.Step(kDt, kDt);

        const std::vector<glm::vec3>& line = path->ResultPath();
        drawn += line.size() >= 2 ? 1 : 0;
        bent += line.size() >= 3 ? 1 : 0;
        for (std::size_t i = 1; i < line.size(); ++i) {
            engine::WorldShape stroke;
            stroke.kind = engine::ShapeKind::Capsule;
            stroke.a = {line[i - 1].x, 0.5f, line[i - 1].z};
            stroke.b = {line[i].x, 0.5f, line[i].z};
            stroke.radius = kHalfWidth;
            for (const engine::WorldShape& prop : props) {
                if (engine::ShapeTests::Overlap(stroke, prop) && crossings++ < 5)
                    ADD_FAILURE() << "frame " << frame << ": the line from (" << line[i - 1].x << ", " << line[i - 1].z
                                  << ") to (" << line[i].x << ", " << line[i].z << ") crosses a prop at ("
                                  << prop.a.x << ", " << prop.a.z << ")";
            }
        }
    }
    EXPECT_EQ(crossings, 0);
    EXPECT_EQ(drawn, 60 * 40) << "frames with a line";
    EXPECT_GT(bent, 60 * 5) << "frames with a line bent round a prop";
}

}  // namespace
