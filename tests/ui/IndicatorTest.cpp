/*
 * Checks the on-screen markers in three layers: the edge geometry by calling it directly, the
 * per-frame drawing that swaps boxes and arrows, and the distance text of a single widget.
 * MarkerScene supplies a camera, a hero and two widget pools; a test adds targets, steps a frame
 * and looks at each target's indicator. A widget is lent by a pool and goes back by being made
 * inactive, so tests keep a pointer to it to see its return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/DependencyContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/PlayerController.h"
#include "ui/ArrowObjectPool.h"
#include "ui/BoxObjectPool.h"
#include "ui/Indicator.h"
#include "ui/OffScreenIndicator.h"
#include "ui/Target.h"

namespace {

// Screen 1080 x 1920 with the default bound offset 0.9: centre (540, 960), bounds (486, 864).
constexpr float kCentreX = 540.0f;
// Together with the bounds this gives the edges: arrows lie between x 54 and 1026 and between y 96
// and 1824.
constexpr float kCentreY = 960.0f;
constexpr float kBoundX = 486.0f;
constexpr float kBoundY = 864.0f;

// Builds a bare marker: a rect, the Indicator and a child holding its text. distanceText has to be
// set, as the tests read it through the indicator.
void Widget(engine::Node& root, IndicatorType type) {
    root.AddComponent<engine::UIRect>();
    auto& indicator = root.AddComponent<Indicator>();
    indicator.indicatorType = type;
    engine::Node& text = root.CreateChild("Distance");
    text.AddComponent<engine::UIRect>();
    indicator.distanceText = &text.AddComponent<engine::Text>();
}

// An orthographic camera at the origin looking along +z (10 units half-height), the hero at the
// origin, a screen canvas with the marker component and its two pools.
struct MarkerScene : ::testing::Test {
    // Declared before the scene so that it outlives the components that point to it.
    DependencyContainer registry;
    engine::Scene scene;
    OffScreenIndicator* markers = nullptr;
    BoxObjectPool* boxes = nullptr;
    ArrowObjectPool* arrows = nullptr;
    engine::Node* hero = nullptr;

    // With 10 units over half of 1920 pixels, one world unit is 96 pixels; the expected positions
    // below rest on this.
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        scene.Instantiate([&](engine::Node& root) {
            auto& camera = root.CreateChild("Camera").AddComponent<engine::Camera>();
            camera.isMain = true;
            hero = &root.CreateChild("Hero");
            hero->AddComponent<PlayerController>().dependencyContainerSO = &registry;
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            markers = &canvas.AddComponent<OffScreenIndicator>();
            markers->dependencyContainerSO = &registry;
            boxes = &canvas.CreateChild("Boxes").AddComponent<BoxObjectPool>();
            // A builder run on a new node for a widget. The type set here is what lets a test tell
            // a box from an arrow.
            boxes->pooledObject = [](engine::Node& n) { Widget(n, IndicatorType::BOX); };
            arrows = &canvas.CreateChild("Arrows").AddComponent<ArrowObjectPool>();
            arrows->pooledObject = [](engine::Node& n) { Widget(n, IndicatorType::ARROW); };
        });
        scene.Step(engine::Clock::kFixedStep);
    }
    void TearDown() override { scene.DestroyAll(); }

    // Adding the component is followed by an explicit registration; no marker is drawn until the
    // next step.
    Target& AddTarget(glm::vec3 position) {
        Target* target = nullptr;
        scene.Instantiate([&](engine::Node& node) {
            node.SetPosition(position);
            target = &node.AddComponent<Target>();
            target->dependencyContainerSO = &registry;
        });
        target->AddTarget();
        return *target;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // PooledObjects also holds idle widgets, so its size cannot stand for the number in use.
    static int InUse(const IndicatorObjectPool& pool) {
        int count = 0;
        for (const Indicator* indicator : pool.PooledObjects())
            count += indicator->Active() ? 1 : 0;
        return count;
    }
};

// A projected point and the arrow it must give; the angle runs counter-clockwise from pointing
// right, within -180 to 180.
struct ArrowCase {
    const char* name;
    glm::vec3 screenPoint;  // pixels, z the depth along the view
    glm::vec2 expected;
    float expectedDegrees;
};

// The line from the screen centre to the point is cut at the bounds. For (5000, 1000) the offset
// is (4460, 40): x stops at 486, y becomes 486 x 40 / 4460 = 4.36, and the arrow sits at (1026,
// 964.36), turned by about 0.51 degrees.
TEST_F(MarkerScene, ArrowsSitOnTheEdgeInsideTheBoundsPointingAtTheTarget) {
    const float rightSlope = 40.0f / 4460.0f;
    // Offset (60, 9040) is so steep that x = 486 would put y near 73224, far over 864. The top
    // bound takes over, and x becomes 864 / 150.67 = 5.73.
    const float upSlope = 9040.0f / 60.0f;
    // The last case has a negative depth, so its offset (100, 100) is flipped to (-100, -100)
    // before the cut: the arrow lands at (54, 474) at -135 degrees.
    const std::vector<ArrowCase> cases = {
        {"far right, slightly up",
         {5000, 1000, 10},
         {kCentreX + kBoundX, kCentreY + kBoundX * rightSlope},
         glm::degrees(std::atan2(40.0f, 4460.0f))},
        {"far up",
         {600, 10000, 10},
         {kCentreX + kBoundY / upSlope, kCentreY + kBoundY},
         glm::degrees(std::atan2(9040.0f, 60.0f))},
        {"far left", {-4000, 960, 10}, {kCentreX - kBoundX, kCentreY}, 180.0f},
        {"far down and left",
         {-3000, -3000, 10},
         {kCentreX - kBoundX, kCentreY - kBoundX * (3960.0f / 3540.0f)},
         glm::degrees(std::atan2(-3960.0f, -3540.0f))},
        // Behind the camera the picture is mirrored: up-right on screen means the arrow points down-left.
        {"behind, up and right",
         {kCentreX + 100, kCentreY + 100, -5},
         {kCentreX - kBoundX, kCentreY - kBoundX},
         -135.0f},
    };
    markers->SetScreenSize(1080, 1920);
    for (const ArrowCase& c : cases) {
        // A copy, because the call overwrites the point with the arrow's position.
        glm::vec3 p = c.screenPoint;
        float angle = 0.0f;
        markers->GetArrowIndicatorPositionAndAngle(p, angle);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.name;
        EXPECT_FLOAT_EQ(p.z, 0.0f) << c.name;
        EXPECT_NEAR(glm::degrees(angle), c.expectedDegrees, 0.01f) << c.name;
    }
}

// Follows one target as it leaves the screen: its box must be handed back and an arrow lent in the
// same frame.
TEST_F(MarkerScene, ABoxOnScreenBecomesAnArrowOffScreen) {
    Target& target = AddTarget({1.0f, 2.0f, 10.0f});
    Step();
    ASSERT_NE(target.indicator, nullptr);
    EXPECT_EQ(target.indicator->Type(), IndicatorType::BOX);
    // Kept because target.indicator is replaced below, and the old widget must still be checked.
    Indicator* box = target.indicator;
    // 10 units of half-height over 960 pixels.
    EXPECT_NEAR(box->GetNode().Position().x, kCentreX + 96.0f, 0.01f);
    EXPECT_NEAR(box->GetNode().Position().y, kCentreY + 192.0f, 0.01f);
    // The distance is sqrt(1 + 4 + 100) = 10.25, so the text reads "10 m".
    EXPECT_EQ(box->distanceText->text, std::to_string(static_cast<int>(std::sqrt(105.0f))) + " m");

    // 100 units to the right is 9600 pixels from the centre, well past the edge at 540. The
    // distance is sqrt(10100) = 100.5, shown as "100 m".
    target.GetNode().SetPosition({100.0f, 0.0f, 10.0f});
    Step();
    ASSERT_NE(target.indicator, nullptr);
    EXPECT_EQ(target.indicator->Type(), IndicatorType::ARROW);
    EXPECT_FALSE(box->Active()) << "the box goes back to its pool";
    EXPECT_NEAR(target.indicator->GetNode().Position().x, kCentreX + kBoundX, 0.01f);
    EXPECT_NEAR(target.indicator->GetNode().Position().y, kCentreY, 0.01f);
    EXPECT_EQ(target.indicator->distanceText->text, "100 m");
    EXPECT_EQ(InUse(*boxes), 0);
    EXPECT_EQ(InUse(*arrows), 1);
}

// The target is straight above, with no sideways offset, so the arrow must turn by exactly a
// quarter.
TEST_F(MarkerScene, TheArrowTurnsButItsDistanceStaysUpright) {
    Target& target = AddTarget({0.0f, 100.0f, 10.0f});
    Step(2);
    ASSERT_NE(target.indicator, nullptr);
    const glm::quat expected = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(target.indicator->GetNode().Rotation(), expected)), 1.0f, 1e-4f);
    EXPECT_NEAR(std::abs(target.indicator->distanceText->GetNode().Rotation().w), 1.0f, 1e-4f);
}

// Each target sits where the widget it refuses would be used: noBox in view, noArrow far to the
// left. noDistance still gets its box, with an empty text. The flags are set before the first
// step, so the first drawing already obeys them.
TEST_F(MarkerScene, MarkersFollowWhatTheTargetAsksFor) {
    Target& noBox = AddTarget({0.0f, 0.0f, 10.0f});
    noBox.needBoxIndicator = false;
    Target& noArrow = AddTarget({-100.0f, 0.0f, 10.0f});
    noArrow.needArrowIndicator = false;
    Target& noDistance = AddTarget({2.0f, 0.0f, 10.0f});
    noDistance.needDistanceText = false;
    Step();
    EXPECT_EQ(noBox.indicator, nullptr);
    EXPECT_EQ(noArrow.indicator, nullptr);
    ASSERT_NE(noDistance.indicator, nullptr);
    EXPECT_EQ(noDistance.indicator->distanceText->text, "");
}

TEST_F(MarkerScene, DistancesAreWholeMetresRoundedDown) {
    // The hero moves but the camera stays, which shows where distance is measured from: 10 - 2.1 =
    // 7.9 gives "7 m", while the camera would give 10.
    hero->SetPosition({0.0f, 0.0f, 2.1f});
    Target& target = AddTarget({0.0f, 0.0f, 10.0f});
    Step();
    ASSERT_NE(target.indicator, nullptr);
    EXPECT_EQ(target.indicator->distanceText->text, "7 m");
}

// A frame handles one caught target and then stops. With two caught together, the first leaves in
// one step and the second keeps its old box until the next.
TEST_F(MarkerScene, ACaughtWitchLosesItsMarkerAndASecondOneFrameLater) {
    Target& first = AddTarget({0.0f, 0.0f, 10.0f});
    Target& second = AddTarget({1.0f, 0.0f, 10.0f});
    Target& third = AddTarget({2.0f, 0.0f, 10.0f});
    Step();
    Indicator* secondBox = second.indicator;
    ASSERT_NE(secondBox, nullptr);
    first.GetNode().SetActive(false);
    second.GetNode().SetActive(false);
    Step();
    EXPECT_EQ(first.indicator, nullptr);
    EXPECT_EQ(second.indicator, secondBox) << "drawing stops at the first caught target";
    EXPECT_EQ(markers->targets.size(), 2u);
    Step();
    EXPECT_EQ(second.indicator, nullptr);
    EXPECT_FALSE(secondBox->Active());
    ASSERT_EQ(markers->targets.size(), 1u);
    EXPECT_EQ(markers->targets.front(), &third);
}

// Unlike a caught target, a removed one gives its box back at once, without a step.
TEST_F(MarkerScene, RemovingATargetGivesItsWidgetBackAndAddingTwiceListsItOnce) {
    Target& target = AddTarget({0.0f, 0.0f, 10.0f});
    target.AddTarget();
    EXPECT_EQ(markers->targets.size(), 1u);
    Step();
    Indicator* box = target.indicator;
    ASSERT_NE(box, nullptr);
    target.RemoveTarget();
    EXPECT_EQ(target.indicator, nullptr);
    EXPECT_FALSE(box->Active());
    EXPECT_TRUE(markers->targets.empty());
}

TEST_F(MarkerScene, ADestroyedTargetLeavesTheList) {
    Target& target = AddTarget({0.0f, 0.0f, 10.0f});
    Step();
    // The box belongs to the pool, so it can still be read after the target is gone; the target
    // reference cannot.
    Indicator* box = target.indicator;
    scene.Destroy(target.GetNode());
    Step();
    EXPECT_TRUE(markers->targets.empty());
    EXPECT_FALSE(box->Active());
}

// Three targets in view make the box pool grow to three. The arrow pool may not grow, so its one
// widget goes to the first target in the list and the others get none, though their boxes are
// still returned.
TEST_F(MarkerScene, PoolsGrowOnDemandOnlyWhenAllowed) {
    std::vector<Target*> targets;
    for (int i = 0; i < 3; ++i)
        targets.push_back(&AddTarget({static_cast<float>(i), 0.0f, 10.0f}));
    Step();
    EXPECT_EQ(boxes->PooledObjects().size(), 3u);
    EXPECT_EQ(InUse(*boxes), 3);

    arrows->willGrow = false;
    for (Target* target : targets)
        target->GetNode().SetPosition({-100.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(arrows->PooledObjects().size(), 1u);
    EXPECT_NE(targets[0]->indicator, nullptr);
    EXPECT_EQ(targets[1]->indicator, nullptr);
    EXPECT_EQ(targets[2]->indicator, nullptr);
    EXPECT_EQ(InUse(*boxes), 0);
}

// Switching off hides the box but leaves it with its target, which is why switching on can show it
// again without a step.
TEST_F(MarkerScene, SwitchingTheMarkersOffHidesTheWidgetsAndOnShowsThemAgain) {
    Target& target = AddTarget({0.0f, 0.0f, 10.0f});
    Step();
    Indicator* box = target.indicator;
    ASSERT_NE(box, nullptr);
    markers->SetEnabled(false);
    EXPECT_FALSE(box->Active());
    EXPECT_EQ(target.indicator, box);
    target.GetNode().SetPosition({0.0f, 1.0f, 10.0f});
    Step();
    EXPECT_FALSE(box->Active()) << "nothing is drawn while off";
    markers->SetEnabled(true);
    EXPECT_TRUE(box->Active());
}

// The removal of caught targets is part of drawing, so with no camera the list is left as it is.
TEST_F(MarkerScene, NothingIsDrawnWithoutAMainCamera) {
    scene.Root().Find("Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
    Target& target = AddTarget({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_EQ(target.indicator, nullptr);
    target.GetNode().SetActive(false);
    Step();
    EXPECT_EQ(markers->targets.size(), 1u) << "without a camera even caught targets wait";
}

// The case -0.5 tells floor from a plain cast: floor gives -1, a cast would give 0.
TEST(IndicatorWidget, DistanceTextIsTheFloorOfTheValueInMetres) {
    engine::Scene scene;
    Indicator* indicator = nullptr;
    scene.Instantiate([&](engine::Node& root) { Widget(root, IndicatorType::BOX); });
    // The widget was created without a parent, so it is the scene root's first child.
    indicator = scene.Root().Child(0)->GetComponent<Indicator>();
    const std::vector<std::pair<float, const char*>> cases = {
        {7.9f, "7 m"}, {0.2f, "0 m"}, {12.0f, "12 m"}, {-0.5f, "-1 m"}};
    for (const auto& [value, text] : cases) {
        indicator->SetDistanceText(value);
        EXPECT_EQ(indicator->distanceText->text, text) << value;
    }
}

}  // namespace
