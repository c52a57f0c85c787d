/*
 * Drives the game, level-end and result panels the way play does, by raising hooks and button
 * actions, and then reads node flags, label texts and the player record. Tests build a HudTestRig,
 * put the hero in a world with MoveHeroTo, raise an action and compare. Effects that take time,
 * such as trips and the counter's bar, show up once the rig has been stepped, so checks placed
 * before a step pin down what happens at once. The hooks are static, and the rig's destructor
 * empties them, which keeps a listener on one test's locals from being called in the next.
 */
#include <gtest/gtest.h>

#include "ui/Indicator.h"

#include "ui/ArrowObjectPool.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "effects/SoundManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/WitchDetector.h"
#include "ui/HudTestRig.h"
#include "ui/OffScreenIndicator.h"

namespace {

// Names a world for failure messages. Level_01 and Level_02 both read "Level", so a label tells
// the kind of world, not which level it was.
const char* WorldName(WorldType world) {
    switch (world) {
        case WorldType::Hub:
            return "Hub";
        case WorldType::Tutorial:
            return "Tutorial";
        default:
            return "Level";
    }
}

// The rect must not be null, as it is dereferenced without a check.
bool Active(const engine::UIRect* rect) {
    return rect->GetNode().ActiveSelf();
}

// One combination of the home button's inputs; inFlight stands for one reserved backpack slot, and
// harpoonOut for a rope that has been shot.
struct HomeCase {
    WorldType world;
    bool inFlight;
    bool harpoonOut;
    bool full;
};

// Runs 3 worlds x 2 x 2 x 2 = 24 combinations, with a new rig for each so that no reservation or
// shot rope carries over. The world decides what is visible, while the backpack and harpoon decide
// whether the button can be pressed.
TEST(HudHomeButton, FollowsTheWorldTheBackpackAndTheHarpoon) {
    std::vector<HomeCase> cases;
    for (WorldType world : {WorldType::Hub, WorldType::Tutorial, WorldType::Level_01})
        for (bool inFlight : {false, true})
            for (bool harpoonOut : {false, true})
                for (bool full : {false, true})
                    cases.push_back({world, inFlight, harpoonOut, full});

    for (const HomeCase& c : cases) {
        HudTestRig rig;
        rig.MoveHeroTo(c.world);
        HeroBackpack& backpack = *rig.hero->Backpack();
        // Nothing carried: full exactly when the capacity is what is in flight.
        backpack.backpackSize = c.full ? (c.inFlight ? 1 : 0) : 5;
        // With inFlight and full the size is 1 and this takes that one slot; with full alone the
        // size is 0, and the backpack is full without a reservation.
        if (c.inFlight) backpack.ReserveResourceSlot();
        if (c.harpoonOut) rig.hero->Harpoon()->RopeShoot();
        // Raised once the backpack and harpoon are set, so that the panel judges the finished
        // state.
        GamePanelController::CheckHomeButtonAction.Raise();

        const GamePanelController& panel = *rig.gamePanel;
        const std::string label = std::string(WorldName(c.world)) + (c.inFlight ? " inFlight" : "") +
                                  (c.harpoonOut ? " harpoonOut" : "") + (c.full ? " full" : "");
        // A reserved slot or a shot rope is enough to block going home.
        const bool idle = !c.inFlight && !c.harpoonOut;
        EXPECT_EQ(Active(panel.inLevelContainer), c.world != WorldType::Hub) << label;
        // Hidden in the tutorial, yet interactable is checked there too: the two flags follow
        // separate rules.
        EXPECT_EQ(panel.btHome->GetNode().ActiveSelf(), c.world != WorldType::Tutorial) << label;
        EXPECT_EQ(panel.btHome->interactable, idle) << label;
        // A full backpack is not enough for the hand. With size 1 and one slot reserved the
        // backpack is full but idle is false, so the hand stays away.
        EXPECT_EQ(Active(panel.btHomeTutorialHand), idle && c.full) << label;
        EXPECT_EQ(panel.offScreenIndicator->Enabled(), c.world == WorldType::Tutorial) << label;
    }
}

// Checks the order of a trip: the click asks for the travel screen at once, and the world and
// position change after the scripted move has run.
TEST(HudHomeButton, TakesTheHeroToTheHubBehindTheTravelScreen) {
    HudTestRig rig;
    rig.MoveHeroTo(WorldType::Level_01);
    std::vector<UIPanelType> requested;
    // Listens through a member function instead of a lambda. It must outlive the raises below,
    // since the hook is given its address.
    struct Probe {
        std::vector<UIPanelType>* requested;
        void OnRequest(UIPanelType type) { requested->push_back(type); }
    } probe{&requested};
    UIController::ShowUIPanelAloneAction.Add(&probe, &Probe::OnRequest);

    rig.gamePanel->btHome->OnClickAction.Raise();
    // Comparing the whole list also fails on a second request or on a different panel being asked
    // for first.
    ASSERT_EQ(requested, std::vector<UIPanelType>{UIPanelType::ChangeLocation});
    EXPECT_EQ(rig.hero->CurrencyWorld(), WorldType::Level_01) << "the world changes when the move ends";
    rig.StepSeconds(0.2f);
    EXPECT_EQ(rig.hero->CurrencyWorld(), WorldType::Hub);
    EXPECT_LT(glm::distance(rig.hero->GetNode().Position(), HudTestRig::kHubSpawn), 0.05f);
}

// Show and Hide must switch the joystick along with the panel, although the joystick is a node of
// its own under the canvas.
TEST(HudGamePanel, ShowingBringsTheJoystickAndAsksForAnInventoryLook) {
    HudTestRig rig;
    int looks = 0;
    // Added after the rig is built, so requests made during set-up are not counted and one Show
    // must give exactly one look.
    InventoryList::UpdatePlayerInventoryAction.AddListener(&looks, [&] { ++looks; });
    engine::Node& joystick = rig.assets.dependencyContainer.CurrencyJoystick->GetNode();

    rig.gamePanel->Show();
    EXPECT_TRUE(rig.gamePanel->IsShown());
    EXPECT_TRUE(joystick.ActiveSelf());
    EXPECT_EQ(looks, 1);
    rig.gamePanel->Hide();
    EXPECT_FALSE(rig.gamePanel->IsShown());
    EXPECT_FALSE(joystick.ActiveSelf());
}

// The target hint follows the detector's hook in both worlds, while the hand inside it depends on
// the world.
TEST(HudGamePanel, TheTargetHintShowsWhileAWitchIsTargetedWithAHandOnlyInTheTutorial) {
    for (WorldType world : {WorldType::Tutorial, WorldType::Level_02}) {
        HudTestRig rig;
        rig.MoveHeroTo(world);
        Witch* witch = rig.AddWitches(1).front();
        rig.gamePanel->PrepareToLevel();
        rig.gamePanel->PrepareToLevel();  // prepared twice, still listening once
        WitchDetector& detector = *rig.hero->WitchDetector();
        EXPECT_FALSE(Active(rig.gamePanel->tutorialContainer)) << WorldName(world);

        // Raising the hook directly spares the test from placing the witch in the detector's
        // reach.
        detector.ChangedTargetAction.Raise(witch);
        EXPECT_TRUE(Active(rig.gamePanel->tutorialContainer)) << WorldName(world);
        EXPECT_EQ(Active(rig.gamePanel->handTransform), world == WorldType::Tutorial) << WorldName(world);
        // A null target means that nothing is targeted any more, which must hide the hint.
        detector.ChangedTargetAction.Raise(nullptr);
        EXPECT_FALSE(Active(rig.gamePanel->tutorialContainer)) << WorldName(world);

        rig.gamePanel->SetEnabled(false);
        // The count covers the whole hook, so this also requires that nothing else in the rig
        // listens to it.
        EXPECT_EQ(detector.ChangedTargetAction.Count(), 0u) << "disabling stops listening";
    }
}

// One counter state: active witches against the level's count, with the text and the bar fraction
// they must give.
struct CounterCase {
    const char* name;
    float levelCount;  // the balance's witch count at every world level
    int active;
    const char* text;
    float bar;
};

// The bar is active over total, held within 0 to 1: 3 of 5 gives 0.6, and 4 of 2 would be 2 but
// stops at 1. A total of zero must give 0 and not the result of dividing 0 by 0. The text is not
// clamped, hence "4/2".
TEST(HudWitchCounter, ShowsActiveOverTotalWithAClampedBar) {
    const std::vector<CounterCase> cases = {
        {"some caught", 5, 3, "3/5", 0.6f},
        {"all caught", 5, 0, "0/5", 0.0f},
        {"none at this level", 0, 0, "0/0", 0.0f},
        {"more than the level gives", 2, 4, "4/2", 1.0f},
    };
    for (const CounterCase& c : cases) {
        HudTestRig rig;
        // Two keys with equal values make the curve flat from 0 to 100, so the expected total does
        // not depend on the record's world level.
        rig.GameBalance().witcherCountCurve =
            engine::Curve::Linear({{0.0f, c.levelCount}, {100.0f, c.levelCount}});
        rig.MoveHeroTo(WorldType::Level_01);
        rig.gamePanel->Show();
        rig.AddWitches(c.active);
        InLevelContainer::UpdateWitcherCounterAction.Raise();
        // The text is read before a step and must be right at once; the bar gets kSliderSeconds
        // plus a small margin to arrive.
        EXPECT_EQ(rig.counter->countWitchText->text, c.text) << c.name;
        rig.StepSeconds(InLevelContainer::kSliderSeconds + 0.05f);
        EXPECT_NEAR(rig.counter->witchersCountSlider->Value(), c.bar, 1e-4f) << c.name;
    }
}

// The counter goes by active witches: switching off one of the three nodes changes the number
// without unregistering the witch.
TEST(HudWitchCounter, ACatchCountsDownOnTheNextUpdate) {
    HudTestRig rig;
    rig.MoveHeroTo(WorldType::Level_01);
    rig.gamePanel->Show();
    std::vector<Witch*> witches = rig.AddWitches(3);
    InLevelContainer::UpdateWitcherCounterAction.Raise();
    // Taken from the balance instead of written out, so the test survives a change of the authored
    // counts.
    const int total = rig.GameBalance().GetWitchersCountByCurrencyLevel();
    EXPECT_EQ(rig.counter->countWitchText->text, "3/" + std::to_string(total));
    witches[1]->GetNode().SetActive(false);
    InLevelContainer::UpdateWitcherCounterAction.Raise();
    EXPECT_EQ(rig.counter->countWitchText->text, "2/" + std::to_string(total));
}

// worldLevel is the level before the panel shows; next is the world the record must name
// afterwards.
struct LevelEndCase {
    WorldType world;
    int worldLevel;
    WorldType next;
    bool hand;
};

// Showing the panel is what advances the record. Tutorial at level 1 becomes Level_01 at 2, and
// Level_04 at 5 wraps round to Level_01 at 6: the world level keeps rising while the locations
// repeat.
TEST(HudLevelEnd, RaisesTheWorldLevelByOneAndMovesToTheNextLocation) {
    const std::vector<LevelEndCase> cases = {
        {WorldType::Tutorial, 1, WorldType::Level_01, true},
        {WorldType::Level_01, 2, WorldType::Level_02, false},
        {WorldType::Level_04, 5, WorldType::Level_01, false},
    };
    for (const LevelEndCase& c : cases) {
        HudTestRig rig;
        // A reference into the record, so the checks after Show read what the panel wrote.
        PlayerLevel& level = rig.Record().PlayerWorld.PlayerLevel;
        level.WorldType = c.world;
        level.WorldLevel = c.worldLevel;
        // Starts from zero, so a positive count afterwards proves that the panel filled it in.
        level.RemainingWitches = 0;
        rig.levelEnd->Show();
        EXPECT_TRUE(rig.levelEnd->IsShown());
        EXPECT_EQ(rig.levelEnd->hand->GetNode().ActiveSelf(), c.hand) << c.worldLevel;
        EXPECT_EQ(level.WorldLevel, c.worldLevel + 1);
        EXPECT_EQ(level.WorldType, c.next);
        // The witch count of the new world level.
        const int expected =
            static_cast<int>(rig.GameBalance().witcherCountCurve.Evaluate(c.worldLevel + 1.0f));
        EXPECT_EQ(level.RemainingWitches, expected) << c.worldLevel;
        // Without this, a curve that evaluates to 0 would let an untouched count pass the check
        // above.
        EXPECT_GT(level.RemainingWitches, 0);
    }
}

TEST(HudLevelEnd, ItsButtonTakesTheHeroHome) {
    HudTestRig rig;
    rig.MoveHeroTo(WorldType::Tutorial);
    bool travelling = false;
    // The flag latches: once the travel screen has been asked for, later requests for other panels
    // do not reset it.
    UIController::ShowUIPanelAloneAction.AddListener(&travelling, [&](UIPanelType type) {
        travelling = travelling || type == UIPanelType::ChangeLocation;
    });
    rig.levelEnd->buttonHome->OnClickAction.Raise();
    EXPECT_TRUE(travelling);
    rig.StepSeconds(0.2f);
    EXPECT_EQ(rig.hero->CurrencyWorld(), WorldType::Hub);
}

// The same key press is tried twice, first with the game panel up, where it must do nothing, and
// then with the level-end panel up, where it must act as a click on home.
TEST(HudLevelEnd, TheSubmitKeyPressesHomeOnThePanelAndNothingInPlay) {
    HudTestRig rig;
    rig.MoveHeroTo(WorldType::Level_01);
    bool travelling = false;
    UIController::ShowUIPanelAloneAction.AddListener(&travelling, [&](UIPanelType type) {
        travelling = travelling || type == UIPanelType::ChangeLocation;
    });
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    rig.input.QueueSubmit();
    rig.Step();
    EXPECT_FALSE(travelling) << "in play the home button is not the submit key's";

    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    rig.Step();
    rig.input.QueueSubmit();
    rig.Step();
    EXPECT_TRUE(travelling);
    rig.StepSeconds(0.2f);
    EXPECT_EQ(rig.hero->CurrencyWorld(), WorldType::Hub);
}

// An edge arrow turns towards its witch; its distance stays on the screen side of it, upright.
TEST(HudMarkers, AnEdgeArrowsDistanceReadsInsideTheScreen) {
    HudTestRig rig;
    ASSERT_NE(ArrowObjectPool::current, nullptr);
    // Centres lie on the 0.9 bounds, for example 1026 = 540 + 0.9 x 540 and 1824 = 960 + 0.9 x
    // 960. Degrees run counter-clockwise from pointing right.
    struct Edge {
        const char* name;
        glm::vec2 at;  // the arrow's centre on the 1080 x 1920 screen
        float degrees;
    };
    for (const Edge& edge : {Edge{"right", {1026, 960}, 0.0f}, Edge{"top", {540, 1824}, 90.0f},
                             Edge{"left", {54, 960}, 180.0f}, Edge{"top right", {1026, 1824}, 45.0f}}) {
        SCOPED_TRACE(edge.name);
        // Built straight from the pool's template, so the marker component does not place it and
        // the test sets its position and turn itself.
        engine::Node& arrow = rig.scene.Instantiate(ArrowObjectPool::current->pooledObject, rig.canvas);
        arrow.SetPosition({edge.at, 0.0f});
        arrow.SetRotation(glm::angleAxis(glm::radians(edge.degrees), glm::vec3(0, 0, 1)));
        Indicator* indicator = arrow.GetComponent<Indicator>();
        ASSERT_NE(indicator, nullptr);
        indicator->SetDistanceText(12.0f);
        rig.Step();
        const glm::vec3 label = indicator->distanceText->GetNode().Position();
        // Unit vector from the arrow to the screen centre; for the right arrow it is (-1, 0).
        const glm::vec2 inward = glm::normalize(glm::vec2(540, 960) - edge.at);
        // The dot product measures how far the label lies inward. For the right arrow, more than
        // 60 means that the label's x is below 966.
        EXPECT_GT(glm::dot(glm::vec2(label) - edge.at, inward), 60.0f)
            << "towards the centre, clear of the arrow";
        // A w of 1 or -1 is the identity rotation, so the label has not turned with its arrow.
        EXPECT_NEAR(std::abs(indicator->distanceText->GetNode().Rotation().w), 1.0f, 1e-4f);
        // "12 m" at its size fits on the screen around the label's centre.
        EXPECT_GT(label.x - 60.0f, 0.0f);
        // No case sits on the bottom edge, so the height is checked against the top alone.
        EXPECT_LT(label.x + 60.0f, 1080.0f);
        EXPECT_LT(label.y + 30.0f, 1920.0f);
    }
}

// The rig builds the level-end, result and game panels under one canvas, and a LevelResult request
// must bring up the first of them and leave the other two hidden.
TEST(HudLevelEnd, IsThePanelShownForAClearedLocation) {
    HudTestRig rig;
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    EXPECT_TRUE(rig.levelEnd->IsShown());
    EXPECT_FALSE(rig.result->IsShown()) << "the result panel is registered after the level-end panel";
    EXPECT_FALSE(rig.gamePanel->IsShown());
}

// Two hooks write into one list, so the list shows the order between them: the click is requested
// before the game panel.
TEST(HudResultPanel, ItsBackButtonClicksThenReturnsToTheGame) {
    HudTestRig rig;
    std::vector<std::string> heard;
    SoundManager::PlaySomeSoundOnce.AddListener(&heard, [&](SoundType type) {
        if (type == SoundType::ButtonClick) heard.push_back("click");
    });
    UIController::ShowUIPanelAloneAction.AddListener(&rig, [&](UIPanelType type) {
        if (type == UIPanelType::Game) heard.push_back("game");
    });
    rig.result->Show();
    EXPECT_TRUE(rig.result->IsShown());
    EXPECT_TRUE(rig.result->backButton->GetNode().ActiveSelf());
    rig.result->backButton->OnClickAction.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "game"}));
    EXPECT_TRUE(rig.gamePanel->IsShown());
    EXPECT_FALSE(rig.result->IsShown());
}

}  // namespace
