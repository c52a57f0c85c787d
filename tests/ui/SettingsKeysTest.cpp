// The settings bar without a pointer: the back key opens and closes it, the direction keys move the
// focus over its toggles and the submit key switches the focused one, as a keyboard or gamepad
// player does it; an open shop keeps the keys it had. The focus frame shows only once a key has been
// used in the open bar, and a tap hides it again.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/InputSystem.h"
#include "engine/input/VirtualStick.h"
#include "engine/ui/Button.h"
#include "ui/InfoBarController.h"
#include "ui/SettingsFocus.h"
#include "ui/UIController.h"
#include "ui/UIPanelType.h"
#include "upgrades/ShopFocus.h"
#include "upgrades/ShopJourney.h"

namespace {

enum class Key { Up, Down, Submit, Back, TapSettings, TapMusic };

struct SettingsCase {
    const char* name;
    std::vector<Key> keys;
    std::array<bool, 3> on;  // music, sound, vibration at the end
    int focus;               // the focused toggle at the end; -1: the panel is closed
    bool frame;              // the focus frame shows at the end
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.name;
}

struct SettingsKeysBase : ShopJourney {
    InfoBarController& Bar() { return *session->Scene().Root().GetComponentInChildren<InfoBarController>(); }
    SettingsFocus& Focus() { return *Bar().GetNode().GetComponent<SettingsFocus>(); }
    const engine::Node* Toggle(int index) {
        const engine::Button* toggles[] = {Bar().musicButton, Bar().soundButton, Bar().vibrationButton};
        return &toggles[index]->GetNode();
    }
    void Press(Key key) {
        engine::InputSystem& input = session->Input();
        switch (key) {
            case Key::Up:
                input.QueueNavigate(0, 1);
                break;
            case Key::Down:
                input.QueueNavigate(0, -1);
                break;
            case Key::Submit:
                input.QueueSubmit();
                break;
            case Key::Back:
                input.QueueBack();
                break;
            case Key::TapSettings:
                Tap(*Bar().settingsButton);
                return;
            case Key::TapMusic:
                Tap(*Bar().musicButton);
                return;
        }
        Step();
    }
    std::array<bool, 3> Settings() {
        return {Record().IsMusicOn, Record().IsSoundOn, Record().IsVibrationOn};
    }
};

class SettingsKeys : public SettingsKeysBase, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsKeys, TheFocusMovesOverTheTogglesAndTheSubmitKeySwitchesTheFocusedOne) {
    const SettingsCase& c = GetParam();
    StartInTheHubWith({});
    Run(0.6);  // the bar has dropped in
    ASSERT_FALSE(Bar().SettingsOpen());
    for (const Key key : c.keys) {
        Press(key);
        if (Bar().SettingsOpen()) {
            if (Focus().Focused() != nullptr)
                EXPECT_EQ(Focus().Focused(), Toggle(Focus().Focus()))
                    << "the frame surrounds the focused toggle";
        } else {
            EXPECT_EQ(Focus().Focused(), nullptr) << "no frame while the panel is closed";
        }
    }
    EXPECT_EQ(Settings(), c.on);
    EXPECT_EQ(Bar().SettingsOpen(), c.focus >= 0);
    if (c.focus >= 0) EXPECT_EQ(Focus().Focus(), c.focus);
    EXPECT_EQ(Focus().Focused() != nullptr, c.frame);
    EXPECT_TRUE(Playing()) << "the keys pressed nothing else";
}

INSTANTIATE_TEST_SUITE_P(
    Bar, SettingsKeys,
    ::testing::Values(
        SettingsCase{"BackOpensOnTheFirstToggle", {Key::Back}, {true, true, true}, 0, true},
        SettingsCase{"SubmitSwitchesMusic", {Key::Back, Key::Submit}, {false, true, true}, 0, true},
        SettingsCase{
            "DownThenSubmitSwitchesSound", {Key::Back, Key::Down, Key::Submit}, {true, false, true}, 1, true},
        SettingsCase{"DownStopsAtVibration",
                     {Key::Back, Key::Down, Key::Down, Key::Down, Key::Submit},
                     {true, true, false},
                     2,
                     true},
        SettingsCase{"UpStopsAtMusic",
                     {Key::Back, Key::Down, Key::Up, Key::Up, Key::Submit},
                     {false, true, true},
                     0,
                     true},
        SettingsCase{
            "SubmitAgainSwitchesBack", {Key::Back, Key::Submit, Key::Submit}, {true, true, true}, 0, true},
        SettingsCase{"BackClosesItKeepingTheChoice",
                     {Key::Back, Key::Down, Key::Submit, Key::Back},
                     {true, false, true},
                     -1,
                     false},
        SettingsCase{"ClosedItTakesNoKeys", {Key::Down, Key::Submit}, {true, true, true}, -1, false},
        SettingsCase{"ReopenedItStartsOnTheFirstAgain",
                     {Key::Back, Key::Down, Key::Back, Key::Back, Key::Submit},
                     {false, true, true},
                     0,
                     true},
        SettingsCase{"ATapOpensItWithTheFrameHidden", {Key::TapSettings}, {true, true, true}, 0, false},
        SettingsCase{"AnArrowAfterATapShowsTheFrameAndSteps",
                     {Key::TapSettings, Key::Down, Key::Submit},
                     {true, false, true},
                     1,
                     true},
        SettingsCase{
            "ATapHidesTheFrameAgain", {Key::Back, Key::Down, Key::TapMusic}, {false, true, true}, 1, false},
        SettingsCase{"AKeyAfterATapShowsItAgain",
                     {Key::Back, Key::TapMusic, Key::Submit},
                     {true, true, true},
                     0,
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// The shop opened over the open bar has the keys: they move the shop's focus and leave the toggles
// alone; the back key closes the shop first and the bar with the next press.
TEST_F(SettingsKeysBase, TheShopOpenedOverTheBarHasTheKeysUntilItCloses) {
    StartInTheHubWith({}, 5000);
    Run(0.6);
    Press(Key::Back);
    ASSERT_TRUE(Bar().SettingsOpen());
    OpenTheShop();
    Step();
    ShopFocus& shopFocus = *Shop().GetNode().GetComponent<ShopFocus>();
    Press(Key::Down);
    EXPECT_NE(shopFocus.Focused(), nullptr);
    EXPECT_EQ(shopFocus.Focus(), ShopFocus::kCloseStop + 2) << "the shop's focus moved";
    EXPECT_EQ(Focus().Focus(), 0) << "the bar's did not";
    Press(Key::Back);
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_TRUE(Bar().SettingsOpen()) << "one press closes one panel";
    EXPECT_EQ(Settings(), (std::array<bool, 3>{true, true, true}));
    Press(Key::Back);
    EXPECT_FALSE(Bar().SettingsOpen());
}

// The bar opened over the open shop (a tap on its button) takes the back key first: one press
// closes the bar and leaves the shop open, the next closes the shop.
TEST_F(SettingsKeysBase, TheBarOpenedOverTheShopClosesFirst) {
    StartInTheHubWith({}, 5000);
    OpenTheShop();
    Step();
    Press(Key::TapSettings);
    Step();
    ASSERT_TRUE(Bar().SettingsOpen());
    Press(Key::Back);
    EXPECT_FALSE(Bar().SettingsOpen());
    EXPECT_TRUE(Shop().IsOpen()) << "one press closes one panel";
    Press(Key::Back);
    EXPECT_FALSE(Shop().IsOpen());
}

// An arrow also steers the hero: closed, the bar lets it walk; open, the arrow steps the focus and
// the hero stands still (letting go would throw the harpoon).
TEST_F(SettingsKeysBase, WhileTheBarIsOpenAnArrowStepsTheFocusAndTheHeroStandsStill) {
    StartInTheHubWith({});
    Run(0.6);
    engine::InputSystem& input = session->Input();
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open) Press(Key::Back);
        ASSERT_EQ(Bar().SettingsOpen(), open);
        const glm::vec3 from = Hero().GetNode().Position();
        // As the keyboard gives it: the stick's key held, and one step of the focus.
        input.Stick().SetKey(engine::VirtualStick::Key::Down, true);
        input.QueueNavigate(0, -1);
        Run(0.5);
        input.Stick().SetKey(engine::VirtualStick::Key::Down, false);
        Run(0.2);
        const float walked = glm::distance(from, Hero().GetNode().Position());
        if (open) {
            EXPECT_LT(walked, 1e-3f);
            EXPECT_EQ(Focus().Focus(), 1);
        } else {
            EXPECT_GT(walked, 1.0f);
        }
    }
}

// Over the level-end panel the open bar has the submit key: it switches the toggle and does not
// also press HOME, which it does again once the bar is closed.
TEST_F(SettingsKeysBase, OverTheLevelEndTheOpenBarTakesTheSubmitKey) {
    StartInTheHubWith({});
    bool travelling = false;
    UIController::ShowUIPanelAloneAction.AddListener(&travelling, [&](UIPanelType type) {
        travelling = travelling || type == UIPanelType::ChangeLocation;
    });
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    Run(0.6);
    Press(Key::Back);
    ASSERT_TRUE(Bar().SettingsOpen());
    Press(Key::Submit);
    EXPECT_FALSE(Record().IsMusicOn);
    EXPECT_FALSE(travelling);
    Press(Key::Back);
    Press(Key::Submit);
    EXPECT_TRUE(travelling);
    UIController::ShowUIPanelAloneAction.RemoveListener(&travelling);
}

}  // namespace
