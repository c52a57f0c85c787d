/*
 * Feeds SDL events to SdlInput::Translate and checks what reaches the engine: pointer events on a
 * UI node, the direction of the virtual stick, and submit actions. Most tests build the events by
 * hand and pass them straight to Translate, so they need no window. The test with two pads uses
 * SDL's virtual joysticks and its real event queue instead. Pointer and submit results are read
 * after a scene step, the stick's state right after translating.
 */
#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace {

// One pointer event in the order the pad heard it, with the engine's pointer number rather than
// SDL's finger id.
struct Press {
    bool down;
    int pointer;
    glm::vec2 at;
};

// Stands in for a UI control and keeps each down and up it is sent, so a test can check order,
// pointer and position together.
class Pad : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    std::vector<Press> heard;
    void OnPointerDown(const engine::PointerEvent& e) override {
        heard.push_back({true, e.pointerId, e.position});
    }
    void OnPointerUp(const engine::PointerEvent& e) override {
        heard.push_back({false, e.pointerId, e.position});
    }
};

class SdlInputTest : public ::testing::Test {
protected:
    // Same size as the Screen set in SetUp, so a mouse position keeps its scale and only its Y is
    // flipped.
    const glm::vec2 window{1080, 1920};
    engine::Scene scene;
    // Built from `scene`, so it has to be declared after it: members are initialised in the order
    // of declaration.
    engine::InputSystem input{scene};
    engine::SdlInput sdl;
    // Owned by its node in the scene; this is only a way to reach its record.
    Pad* pad = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Node& canvas = scene.CreateNode("canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Node& node = canvas.CreateChild("pad");
        node.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        node.AddComponent<engine::Image>();
        pad = &node.AddComponent<Pad>();
        scene.Step(engine::Clock::kFixedStep);
    }
    // Takes window pixels with Y down, as SDL reports them. `which` names the device, and
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    bool Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return sdl.Translate(e, window, input);
    }
    // Unlike the mouse, SDL gives a finger's place as a fraction of the window, from 0 to 1 with Y
    // down.
    bool Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return sdl.Translate(e, window, input);
    }
    // Sets only the scancode, the physical place of the key, so the bindings under test do not
    // depend on the keyboard layout. A nonzero `repeat` marks an event sent because the key is
    // held down.
    bool Key(Uint32 type, SDL_Scancode code, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = static_cast<Uint8>(repeat);
        return sdl.Translate(e, window, input);
    }
};

TEST_F(SdlInputTest, MouseAndFingersBecomePointersWithYUp) {
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 100, 20));
    EXPECT_TRUE(Mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));  // made from a touch: dropped
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f));
    EXPECT_TRUE(Finger(SDL_FINGERUP, 777, 0.5f, 0.25f));
    EXPECT_TRUE(Finger(SDL_FINGERDOWN, 999, 0.2f, 0.2f));  // takes the freed first slot
    scene.Step(engine::Clock::kFixedStep);
    // Six events were sent and all were accepted, but the mouse event made from a touch is not
    // passed on. Otherwise one touch would press twice.
    ASSERT_EQ(pad->heard.size(), 5u);
    EXPECT_EQ(pad->heard[0].pointer, engine::PointerInput::kMousePointer);
    // 1920 - 20 = 1900, measured from the bottom.
    EXPECT_EQ(pad->heard[0].at, glm::vec2(100, 1900));
    EXPECT_EQ(pad->heard[1].pointer, 0);
    // 0.5 of 1080 is 540, and 0.25 of 1920 is 480 from the top, so 1440 from the bottom.
    EXPECT_EQ(pad->heard[1].at, glm::vec2(540, 1440));
    EXPECT_EQ(pad->heard[2].pointer, 1);
    EXPECT_FALSE(pad->heard[3].down);
    // The release carries the number its press had, and only then is slot 0 free for finger 999.
    EXPECT_EQ(pad->heard[3].pointer, 0);
    EXPECT_TRUE(pad->heard[4].down);
    EXPECT_EQ(pad->heard[4].pointer, 0);
}

TEST_F(SdlInputTest, SteeringKeysAndTheLeftStickDriveTheVirtualStick) {
    EXPECT_TRUE(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    EXPECT_TRUE(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    // W and the right arrow belong to different key groups, yet they combine into one diagonal of
    // length 1.
    EXPECT_EQ(input.Stick().Direction(), glm::normalize(glm::vec2(1, 1)));
    EXPECT_TRUE(Key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_TRUE(Key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    EXPECT_FALSE(input.Stick().Held());
    // False tells the caller that the event was not used.
    EXPECT_FALSE(Key(SDL_KEYDOWN, SDL_SCANCODE_TAB));  // not ours

    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts a stick's Y as positive downwards, so full negative has to come out as (0, 1).
    e.caxis.value = -32767;  // pushed away from the player
    EXPECT_TRUE(sdl.Translate(e, window, input));
    EXPECT_EQ(input.Stick().Direction(), glm::vec2(0, 1));
    e.caxis.value = 0;
    sdl.Translate(e, window, input);
    EXPECT_FALSE(input.Stick().Held());
}

// Two virtual pads: the first one plugged in steers; unplugged, it hands over to the second, and the
// drag it held ends without a release.
TEST_F(SdlInputTest, ASecondPadTakesOverWhenTheFirstIsUnplugged) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    // A virtual axis takes its new value at the next joystick update, and plugging and unplugging
    // are also seen only as queued events. Each change below therefore needs a call to this before
    // its effect is checked.
    auto translateAll = [&] {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            sdl.Translate(e, window, input);
    };
    // Six axes, 15 buttons and no hats. The result is a device index, not a lasting id.
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    translateAll();
    // The test needs handles of its own, because setting a virtual axis takes an open joystick.
    SDL_Joystick* pad1 = SDL_JoystickOpen(first);
    SDL_Joystick* pad2 = SDL_JoystickOpen(second);
    ASSERT_NE(pad1, nullptr);
    ASSERT_NE(pad2, nullptr);
    SDL_JoystickSetVirtualAxis(pad1, 0, 32767);
    translateAll();
    EXPECT_EQ(input.Stick().Direction(), glm::vec2(1, 0));

    SDL_JoystickClose(pad1);
    SDL_JoystickDetachVirtual(first);
    translateAll();
    EXPECT_FALSE(input.Stick().Held());
    EXPECT_TRUE(input.Stick().TakeUnplug()) << "the unplug takes the drag back, it does not release it";
    SDL_JoystickSetVirtualAxis(pad2, 1, 32767);  // pulled towards the player
    translateAll();
    EXPECT_EQ(input.Stick().Direction(), glm::vec2(0, -1));

    SDL_JoystickClose(pad2);
    // Indices move up when a device goes, so `second` may be out of date after the first pad was
    // detached. The second pad was attached last and is looked up as the last one.
    SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
    translateAll();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(SdlInputTest, EnterSpaceAndTheSouthButtonSubmitOncePerPress) {
    int submits = 0;
    input.SubmitAction.AddListener(&submits, [&] { ++submits; });
    EXPECT_TRUE(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 1));  // held: the repeat is no new press
    EXPECT_TRUE(Key(SDL_KEYUP, SDL_SCANCODE_RETURN));
    EXPECT_TRUE(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_TRUE(sdl.Translate(e, window, input));
    // The west button is accepted by Translate but must not submit.
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    EXPECT_TRUE(sdl.Translate(e, window, input));
    scene.Step(engine::Clock::kFixedStep);
    // Return, Space and the south button give one each. The repeat, the release and the west
    // button add nothing.
    EXPECT_EQ(submits, 3);
    // Submitting must not steer: none of these keys or buttons may count as holding the stick.
    EXPECT_FALSE(input.Stick().Held());
}

}  // namespace
