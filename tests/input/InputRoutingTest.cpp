/*
 * Checks how pointer, key, gamepad and button input reaches its listeners. The fixture lays a
 * small front button over a larger back panel, both with a Target that notes the events it
 * receives. Tests hand input to the InputSystem as a replay script, queued events or stick state,
 * step the scene, which delivers it, and compare the order, place and pointer of what was heard.
 * Keys and gamepad act as a drag that starts at an anchor, so those tests set one first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/StickAnchor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace {

struct Heard {
    std::string what;
    int pointer;
    glm::vec2 at;
    std::uint64_t frame;
};

// Puts the three kinds of event into one list, so their order among each other can be checked too.
class Target : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IDragHandler,
               public engine::IPointerUpHandler {
public:
    std::vector<Heard> heard;
    void OnPointerDown(const engine::PointerEvent& e) override { Add("down", e); }
    void OnDrag(const engine::PointerEvent& e) override { Add("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Add("up", e); }

private:
    void Add(const char* what, const engine::PointerEvent& e) {
        heard.push_back({what, e.pointerId, e.position, GetScene().Time().FrameCount()});
    }
};

class FixedAnchor : public engine::StickAnchor {
public:
    glm::vec2 centre{540, 300};
    bool shown = true;
    // Both out values are filled even when the result is false, so the caller has to go by the
    // result. The radius of 100 is the length of a full push: Up from (540, 300) drags to (540,
    // 400).
    bool GetStickAnchor(glm::vec2& c, float& radius) const override {
        c = centre;
        radius = 100;
        return shown;
    }
};

class InputRoutingTest : public ::testing::Test {
protected:
    // InputSystem is built from the scene, so the scene has to be declared first.
    engine::Scene scene;
    engine::InputSystem input{scene};
    Target* back = nullptr;
    Target* front = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Node& canvas = scene.CreateNode("canvas");
        canvas.AddComponent<engine::Canvas>();
        // The back panel covers the lower half; the front button sits on it, later in the tree.
        back = &Panel(canvas, "back", {0, 0}, {1, 0.5f}, {0, 0});
        front = &Panel(canvas, "front", {0.5f, 0}, {0.5f, 0}, {200, 200});
        scene.Step(engine::Clock::kFixedStep);
    }
    // The screen size is static and one test halves it, so it is put back for the tests that
    // follow.
    void TearDown() override { engine::Screen::SetSize(1080, 1920); }

    Target& Panel(engine::Node& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  glm::vec2 size) {
        engine::Node& node = parent.CreateChild(name);
        auto& rect = node.AddComponent<engine::UIRect>();
        // Equal anchors give a panel of fixed size, lifted 200 above the anchor point. The back
        // panel has different anchors and stretches between them with no margin, over 1080 by 960
        // of the screen.
        rect.Set(anchorMin, anchorMax, {0.5f, 0.0f}, {0, anchorMin == anchorMax ? 200.0f : 0.0f}, size);
        node.AddComponent<engine::Image>();
        return node.AddComponent<Target>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    static std::vector<std::string> What(const Target& t) {
        std::vector<std::string> out;
        for (const Heard& h : t.heard)
            out.push_back(h.what);
        return out;
    }
};

TEST_F(InputRoutingTest, AReplayedPressGoesToTheTopmostTargetAndStaysWithItUntilRelease) {
    // The front button spans x 440..640, y 200..400.
    input.SetReplay(
        engine::InputScript::Parse("0.1 down 540 300\n0.2 move 900 300\n0.3 up 900 300\n"
                                   "0.5 down 100 100\n0.5 up 100 100\n"));
    const std::uint64_t start = scene.Time().FrameCount();
    Frames(40);
    // The release at x 900 is outside the front button and over the back panel, yet the front
    // button hears it because it took the press. The back panel gets just the second press.
    ASSERT_EQ(What(*front), (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(front->heard[0].at, glm::vec2(540, 300));
    EXPECT_EQ(front->heard[2].at, glm::vec2(900, 300));
    // Due at 0.1 s: the sixth frame after a start at 1/60 s.
    EXPECT_EQ(front->heard[0].frame, start + 5);
    EXPECT_EQ(What(*back), (std::vector<std::string>{"down", "up"}));
}

TEST_F(InputRoutingTest, ReplayPositionsScaleFromTheReferenceCanvasToTheScreen) {
    // Half the reference size of 1080 by 1920 in both directions, so the script's (540, 300)
    // becomes (270, 150).
    engine::Screen::SetSize(540, 960);
    Frames(1);  // the canvas follows the screen
    input.SetReplay(engine::InputScript::Parse("0 down 540 300\n0 up 540 300\n"));
    Frames(1);
    ASSERT_EQ(What(*front), (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(front->heard[0].at, glm::vec2(270, 150));
}

TEST_F(InputRoutingTest, QueuedPlatformEventsArriveInTheNextFrameInOrder) {
    // Both events are queued before one frame. Delivered in this order the move counts as a drag,
    // since the pointer is already down.
    input.Queue({engine::PointerPhase::Down, engine::PointerInput::kMousePointer, {540, 300}});
    input.Queue({engine::PointerPhase::Move, engine::PointerInput::kMousePointer, {545, 305}});
    EXPECT_TRUE(front->heard.empty());
    Frames(1);
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(front->heard[0].pointer, engine::PointerInput::kMousePointer);
    // A second press without a release (a lost window focus) releases the first.
    input.Queue({engine::PointerPhase::Down, engine::PointerInput::kMousePointer, {100, 100}});
    Frames(1);
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(What(*back), (std::vector<std::string>{"down"}));
}

TEST_F(InputRoutingTest, KeysSteerAsAHeldDragFromTheAnchorAndATapIsAPressAndRelease) {
    FixedAnchor anchor;
    input.SetStickAnchor(&anchor);
    input.Stick().SetKey(engine::VirtualStick::Key::Up, true);
    // Three frames but a single drag: while the stick stays put, no further drag is sent.
    Frames(3);
    ASSERT_EQ(What(*front), (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(front->heard[0].at, glm::vec2(540, 300));
    EXPECT_EQ(front->heard[1].at, glm::vec2(540, 400));
    EXPECT_EQ(front->heard[0].pointer, engine::PointerInput::kStickPointer);
    input.Stick().SetKey(engine::VirtualStick::Key::Up, false);
    Frames(1);
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "drag", "up"}));

    front->heard.clear();
    // Pressed and released between two frames: the tap must not be lost, and as there was no frame
    // in between to steer in, no drag is expected.
    input.Stick().SetKey(engine::VirtualStick::Key::Left, true);
    input.Stick().SetKey(engine::VirtualStick::Key::Left, false);
    Frames(1);
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "up"}));

    // Without a joystick to steer, keys do nothing.
    front->heard.clear();
    input.SetStickAnchor(nullptr);
    input.Stick().SetKey(engine::VirtualStick::Key::Up, true);
    Frames(2);
    EXPECT_TRUE(front->heard.empty());
}

TEST_F(InputRoutingTest, AnUnpluggedGamepadTakesItsDragBackToTheCentreWithoutARelease) {
    FixedAnchor anchor;
    input.SetStickAnchor(&anchor);
    input.Stick().SetGamepad({1.0f, 0.0f});
    Frames(2);
    ASSERT_EQ(What(*front), (std::vector<std::string>{"down", "drag"}));
    input.Stick().Unplug();
    Frames(2);
    // Unplugging sends a last drag to the anchor's centre and no up event. The pointer is
    // nevertheless no longer down afterwards.
    ASSERT_EQ(What(*front), (std::vector<std::string>{"down", "drag", "drag"}));
    EXPECT_EQ(front->heard.back().at, anchor.centre);
    EXPECT_FALSE(input.Dispatcher().IsPointerDown(engine::PointerInput::kStickPointer));

    // A key still held keeps steering: that drag ends with its key, as a release.
    front->heard.clear();
    input.Stick().SetGamepad({1.0f, 0.0f});
    input.Stick().SetKey(engine::VirtualStick::Key::Up, true);
    Frames(1);
    input.Stick().Unplug();
    Frames(1);
    input.Stick().SetKey(engine::VirtualStick::Key::Up, false);
    Frames(1);
    EXPECT_EQ(What(*front).back(), "up");
}

TEST_F(InputRoutingTest, SubmitAndBackPressesAreAnnouncedInTheNextInputPhase) {
    int submits = 0, backs = 0;
    input.SubmitAction.AddListener(&submits, [&] { ++submits; });
    input.BackAction.AddListener(&backs, [&] { ++backs; });
    input.QueueSubmit();
    // Two presses before one frame are announced twice and not merged into one.
    input.QueueSubmit();
    input.QueueBack();
    EXPECT_EQ(submits, 0);
    Frames(1);
    EXPECT_EQ(submits, 2);
    EXPECT_EQ(backs, 1);
}

TEST_F(InputRoutingTest, AnOverlayAnchorTakesTheKeysWhileItReportsOneAndAHeldKeyStartsAfresh) {
    FixedAnchor joystick;
    FixedAnchor overlay;
    overlay.centre = {100, 100};  // on the back panel, away from the front button
    // Added but not shown, the overlay leaves the keys to the joystick.
    overlay.shown = false;
    input.SetStickAnchor(&joystick);
    input.AddOverlayAnchor(overlay);
    input.Stick().SetKey(engine::VirtualStick::Key::Up, true);
    Frames(2);
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "drag"}));

    // The overlay comes up under the held key: the joystick's drag ends, one starts on the overlay.
    overlay.shown = true;
    Frames(2);
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "drag", "up"}));
    // The key was not touched in between. The overlay still gets a down at its own centre before
    // the drag, so its target hears a complete gesture.
    ASSERT_EQ(What(*back), (std::vector<std::string>{"down", "drag"}));
    EXPECT_EQ(back->heard[0].at, glm::vec2(100, 100));
    EXPECT_EQ(back->heard[1].at, glm::vec2(100, 200));
    input.Stick().SetKey(engine::VirtualStick::Key::Up, false);
    Frames(1);
    EXPECT_EQ(What(*back), (std::vector<std::string>{"down", "drag", "up"}));
    // The release comes where the drag had ended, at (100, 200), not at the anchor's centre.
    EXPECT_EQ(back->heard[2].at, glm::vec2(100, 200));

    // Removed, it steers nothing more.
    input.RemoveOverlayAnchor(overlay);
    back->heard.clear();
    front->heard.clear();
    // overlay.shown is still true here, so it is the removal that gives the keys back to the
    // joystick.
    input.Stick().SetKey(engine::VirtualStick::Key::Right, true);
    input.Stick().SetKey(engine::VirtualStick::Key::Right, false);
    Frames(1);
    EXPECT_TRUE(back->heard.empty());
    EXPECT_EQ(What(*front), (std::vector<std::string>{"down", "up"}));
}

}  // namespace
