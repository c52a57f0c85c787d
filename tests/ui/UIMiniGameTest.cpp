/*
 * Feeds pointer and key input to the mini-game panel in a fire-yard rig and counts the swipes it
 * announces through its static action. Swipes are written in reference-canvas units and scaled to
 * pixels, so the same gesture can be tried on several screens. ShowOn has to come before Swipe,
 * because it sets the screen size, raises the panel and steps once to refresh the scale. The last
 * tests cover the joystick under the panel, the keyboard swipe and the torch shown in the hero's
 * hand.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/input/PointerInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/AnimationController.h"
#include "hero/HeroTools.h"
#include "hub/FireYardRig.h"

namespace {

struct SwipeCounter {
    int swipes = 0;
    void OnSwiped() { ++swipes; }
};

// The mini-game panel shown alone over the hub, on a screen of the given size.
struct MiniGameFixture : ::testing::Test {
    FireYardRig rig;
    SwipeCounter counter;

    void SetUp() override { UIMiniGame::SwipedSucceffulyAction.Add(&counter, &SwipeCounter::OnSwiped); }

    void ShowOn(int width, int height) {
        engine::Screen::SetSize(width, height);
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::MiniGame);
        rig.Step();  // the canvas follows the screen
    }
    // Canvas units to screen pixels.
    float Scale() { return rig.canvas->GetComponent<engine::Canvas>()->ScaleFactor(); }
    // A finger (or the mouse) from `from` to `to`, both in reference-canvas units.
    void Swipe(glm::vec2 from, glm::vec2 to, int pointer = 0) {
        // Down, move and up go into separate frames, as in a real drag. With a scale factor of
        // 0.5, a start at 500 units is queued at 250 pixels.
        rig.input.Queue({engine::PointerPhase::Down, pointer, from * Scale()});
        rig.Step();
        rig.input.Queue({engine::PointerPhase::Move, pointer, (from + to) * 0.5f * Scale()});
        rig.Step();
        rig.input.Queue({engine::PointerPhase::Up, pointer, to * Scale()});
        rig.Step();
    }
};

// Every case starts at y 500, so ending at 700 is a rise of exactly 200 and must not count, while
// 701 is a rise of 201 and must. The 60 units of sideways drift make no difference.
TEST_F(MiniGameFixture, AnUpwardSwipeCountsOnlyBeyondTwoHundredReferenceUnitsOnAnyScreen) {
    struct Case {
        int width, height;
        float toY;
        bool swiped;
    };
    for (const Case& c :
         {Case{1080, 1920, 700.0f, false}, Case{1080, 1920, 701.0f, true}, Case{540, 960, 700.0f, false},
          Case{540, 960, 701.0f, true}, Case{720, 1280, 700.0f, false}, Case{720, 1280, 701.0f, true},
          Case{2160, 3840, 700.0f, false}, Case{2160, 3840, 701.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toY);
        ShowOn(c.width, c.height);
        // The counter runs on through all the cases, so each one compares against its own starting
        // value.
        const int before = counter.swipes;
        Swipe({540.0f, 500.0f}, {600.0f, c.toY});
        EXPECT_EQ(counter.swipes - before, c.swiped ? 1 : 0);
    }
}

TEST_F(MiniGameFixture, SwipesDownOrSidewaysDoNothingAndThePanelStaysUp) {
    ShowOn(1080, 1920);
    Swipe({540.0f, 1200.0f}, {540.0f, 600.0f});
    // This one travels 900 units sideways but rises only 50, well short of the 200 a swipe needs.
    Swipe({100.0f, 900.0f}, {1000.0f, 950.0f}, engine::PointerInput::kMousePointer);
    EXPECT_EQ(counter.swipes, 0);
    EXPECT_TRUE(rig.miniGame->IsShown());
    // The mouse swipes as a finger does.
    Swipe({540.0f, 400.0f}, {540.0f, 900.0f}, engine::PointerInput::kMousePointer);
    EXPECT_EQ(counter.swipes, 1);
}

TEST_F(MiniGameFixture, HiddenItTakesNoSwipeAndLeavesTheJoystickToTheThumb) {
    struct Releases {
        int count = 0;
        void OnReleased() { ++count; }
    } releases;
    Joystick::PointerUpAction.Add(&releases, &Releases::OnReleased);
    glm::vec2 ring(0.0f);
    float radius = 0.0f;
    ASSERT_TRUE(rig.joystick->GetStickAnchor(ring, radius));
    // The anchor is queued without Scale(), so it is taken as screen pixels already. Down and up
    // arrive in the same frame here, unlike in Swipe().
    rig.input.Queue({engine::PointerPhase::Down, 0, ring});
    rig.input.Queue({engine::PointerPhase::Up, 0, ring + glm::vec2(0.0f, 500.0f)});
    rig.Step();
    EXPECT_EQ(counter.swipes, 0);
    EXPECT_EQ(releases.count, 1);

    // Shown, the area lies over the joystick and takes the same touch.
    ShowOn(1080, 1920);
    rig.input.Queue({engine::PointerPhase::Down, 0, ring});
    rig.input.Queue({engine::PointerPhase::Up, 0, ring + glm::vec2(0.0f, 500.0f)});
    rig.Step();
    EXPECT_EQ(counter.swipes, 1);
    // Still 1 from the first touch: the joystick saw no release this time.
    EXPECT_EQ(releases.count, 1);
}

TEST_F(MiniGameFixture, TheUpKeySwipesFromTheMiddleOfTheAreaAndTheDownKeyDoesNot) {
    ShowOn(720, 1280);
    rig.input.Stick().SetKey(engine::VirtualStick::Key::Down, true);
    // The key is held for a few frames before release, so that a swipe on press and one on release
    // can be told apart.
    rig.Step(3);
    rig.input.Stick().SetKey(engine::VirtualStick::Key::Down, false);
    rig.Step(2);
    EXPECT_EQ(counter.swipes, 0);
    rig.input.Stick().SetKey(engine::VirtualStick::Key::Up, true);
    rig.Step(3);
    EXPECT_EQ(counter.swipes, 0) << "a finger swipes when it lifts, and so does the key";
    rig.input.Stick().SetKey(engine::VirtualStick::Key::Up, false);
    rig.Step(2);
    EXPECT_EQ(counter.swipes, 1);
}

TEST_F(MiniGameFixture, ShownItPutsTheTorchInTheHeroesHandAndCountsTheTorchesLeft) {
    rig.SetTorches(2);
    ShowOn(1080, 1920);
    AnimationController& animation = *rig.hero->AnimationController();
    EXPECT_EQ(animation.HeroTools()->CurrencyToolType(), HeroToolType::Torch);
    EXPECT_EQ(rig.miniGame->torchCountText->text, "x2");
    // Half a second lets the idle variant reach its target; the check after hiding waits as long
    // for it to return to 0.
    rig.StepSeconds(0.5f);
    EXPECT_NEAR(animation.animator->GetFloat(animation.IdleVariantKey), 1.0f, 1e-3f);

    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    rig.StepSeconds(0.5f);
    EXPECT_FALSE(rig.miniGame->IsShown());
    EXPECT_NEAR(animation.animator->GetFloat(animation.IdleVariantKey), 0.0f, 1e-3f);
}

}  // namespace
