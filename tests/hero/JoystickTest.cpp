/*
 * Feeds pointer events straight into a joystick on a canvas and checks the resulting input, the
 * knob's offset and the release announcement. The fixture builds the ring and steps one frame; its
 * At helper then turns offsets in ring radii into screen positions, so the tables stay independent
 * of the canvas scale. The last test builds its own scene without a canvas and captures the log
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "hero/FixedJoystick.h"

namespace {

// Half the side of the ring; expected knob offsets are multiples of it.
constexpr float kRadius = 100.0f;

struct UpCounter {
    int ups = 0;
    void OnUp() { ++ups; }
};

// A joystick whose ring (200 x 200, so a radius of 100 canvas units) sits in a screen canvas.
struct JoystickFixture : ::testing::Test {
    DependencyContainer registry;
    engine::Scene scene;
    FixedJoystick* joystick = nullptr;
    engine::UIRect* handle = nullptr;
    UpCounter counter;

    // The rects and the registry are wired up inside the Instantiate callback, so the joystick has
    // its references before the first frame runs.
    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            engine::Node& stickNode = canvas.CreateChild("Joystick");
            stickNode.AddComponent<engine::UIRect>().Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            engine::Node& ring = stickNode.CreateChild("Background");
            auto& background = ring.AddComponent<engine::UIRect>();
            background.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2 * kRadius, 2 * kRadius});
            engine::Node& knob = ring.CreateChild("Handle");
            handle = &knob.AddComponent<engine::UIRect>();
            joystick = &stickNode.AddComponent<FixedJoystick>();
            joystick->dependencyContainerSO = &registry;
            joystick->background = &background;
            joystick->handle = handle;
        });
        scene.Step(engine::Clock::kFixedStep);
        // The action is static and shared by all joysticks, so TearDown must remove the counter,
        // which dies with the fixture.
        Joystick::PointerUpAction.Add(&counter, &UpCounter::OnUp);
    }
    void TearDown() override { Joystick::PointerUpAction.Remove(&counter, &UpCounter::OnUp); }

    // Asks the joystick for its centre and radius at each call. With a radius of 100 pixels, an
    // offset of (0.6, 0) lands 60 pixels right of the centre.
    engine::PointerEvent At(glm::vec2 offsetInRadii) const {
        glm::vec2 centre;
        float radius = 0.0f;
        joystick->GetStickAnchor(centre, radius);
        engine::PointerEvent event;
        event.position = centre + offsetInRadii * radius;
        return event;
    }
};

TEST_F(JoystickFixture, RegistersItselfAndMovesTheKnobWithTheInput) {
    EXPECT_EQ(registry.CurrencyJoystick, joystick);
    joystick->SetHandleRange(-0.5f);
    EXPECT_FLOAT_EQ(joystick->HandleRange(), 0.5f);
    joystick->OnPointerDown(At({0.6f, 0.0f}));
    // Input 0.6 times radius 100 times handle range 0.5 puts the knob at 30 units.
    EXPECT_NEAR(handle->AnchoredPosition().x, 0.6f * kRadius * 0.5f, 1e-3f);
    joystick->OnPointerUp(At({0.6f, 0.0f}));
    EXPECT_EQ(handle->AnchoredPosition(), glm::vec2(0.0f));
}

TEST_F(JoystickFixture, DeadZoneClampAndAxisOptions) {
    struct Case {
        AxisOptions axes;
        float deadZone;
        glm::vec2 drag;  // in ring radii
        glm::vec2 expected;
    };
    // The drag (-3, 4) has length 5 and is divided by it, giving (-0.6, 0.8). The drag (0.1, 0.1)
    // has length 0.14, which is below the dead zone of 0.2, so the input is zero.
    const std::vector<Case> cases = {
        {AxisOptions::Both, 0.0f, {0.5f, 0.0f}, {0.5f, 0.0f}},
        {AxisOptions::Both, 0.0f, {2.0f, 0.0f}, {1.0f, 0.0f}},    // twice the radius: length 1
        {AxisOptions::Both, 0.0f, {-3.0f, 4.0f}, {-0.6f, 0.8f}},  // clamped along the drag
        {AxisOptions::Both, 0.2f, {0.1f, 0.1f}, {0.0f, 0.0f}},    // inside the dead zone
        {AxisOptions::Both, 0.2f, {0.0f, 0.3f}, {0.0f, 0.3f}},    // past it the input is not rescaled
        {AxisOptions::Horizontal, 0.0f, {0.0f, 0.8f}, {0.0f, 0.0f}},
        {AxisOptions::Horizontal, 0.0f, {0.6f, 0.8f}, {0.6f, 0.0f}},
        {AxisOptions::Vertical, 0.0f, {0.6f, 0.8f}, {0.0f, 0.8f}},
        {AxisOptions::Vertical, 0.0f, {0.0f, -5.0f}, {0.0f, -1.0f}},
    };
    // One joystick serves all rows without a release in between, so each row sets both options
    // before it drags.
    for (const Case& c : cases) {
        joystick->SetAxisOptions(c.axes);
        joystick->SetDeadZone(-c.deadZone);  // the setter keeps the absolute value
        joystick->OnDrag(At(c.drag));
        const glm::vec2 got = joystick->Direction();
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << "drag " << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << "drag " << c.drag.x << "," << c.drag.y;
        // Holds for all rows: the input never leaves the unit circle, however far the thumb goes.
        EXPECT_LE(glm::length(got), 1.0f + 1e-5f);
    }
}

TEST_F(JoystickFixture, SnappingTable) {
    struct Case {
        AxisOptions axes;
        glm::vec2 drag;
        float horizontal;
        float vertical;
    };
    // Angles are measured from straight up. Near the vertical the horizontal part drops to 0, near
    // the horizontal the vertical part does, and what remains becomes a full 1 or -1. In the
    // single-axis rows even a drag of 0.05 radii snaps to full.
    const std::vector<Case> cases = {
        {AxisOptions::Both, {0.3f, 0.9f}, 0.0f, 1.0f},  // about 18 degrees from up
        {AxisOptions::Both, {0.9f, 0.3f}, 1.0f, 0.0f},  // about 72 degrees
        {AxisOptions::Both, {0.5f, 0.5f}, 1.0f, 1.0f},  // a diagonal keeps both
        {AxisOptions::Both, {-0.5f, -0.5f}, -1.0f, -1.0f},
        {AxisOptions::Both, {-0.2f, -0.9f}, 0.0f, -1.0f},  // about 167 degrees
        {AxisOptions::Both, {0.0f, 0.0f}, 0.0f, 0.0f},
        {AxisOptions::Horizontal, {0.05f, 0.0f}, 1.0f, 0.0f},
        {AxisOptions::Vertical, {0.0f, -0.05f}, 0.0f, -1.0f},
    };
    joystick->SetSnapX(true);
    joystick->SetSnapY(true);
    for (const Case& c : cases) {
        joystick->SetAxisOptions(c.axes);
        joystick->OnDrag(At(c.drag));
        // Snapped values are whole numbers, so exact comparison is fine here.
        EXPECT_EQ(joystick->Horizontal(), c.horizontal) << "drag " << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(joystick->Vertical(), c.vertical) << "drag " << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(JoystickFixture, TapWithoutDragSetsTheInputOnceAndAnnouncesTheRelease) {
    joystick->OnPointerDown(At({0.0f, 0.5f}));
    // The press alone already sets the input; no drag event is needed.
    EXPECT_NEAR(joystick->Vertical(), 0.5f, 1e-4f);
    EXPECT_EQ(counter.ups, 0);
    joystick->OnPointerUp(At({0.0f, 0.5f}));
    EXPECT_EQ(counter.ups, 1);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST(Joystick, OutsideACanvasLogsTheError) {
    std::vector<std::string> errors;
    // SetSink hands back the sink it replaces. That one is restored before the captured vector
    // goes out of scope.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    {
        // The inner block destroys the scene while the capturing sink is still in place, so errors
        // logged during teardown would be caught too.
        DependencyContainer registry;
        engine::Scene scene;
        scene.Instantiate([&](engine::Node& root) {
            root.CreateChild("Joystick").AddComponent<FixedJoystick>().dependencyContainerSO = &registry;
        });
        scene.Step(engine::Clock::kFixedStep);
    }
    engine::Log::SetSink(previous);
    // Comparing the whole list also proves that the error is logged exactly once.
    EXPECT_EQ(errors, std::vector<std::string>{"The Joystick is not placed inside a canvas"});
}

}  // namespace
