// The shop without a pointer: the direction keys move the focus, the submit key presses what it
// surrounds, as a keyboard or gamepad player does it. The focus frame waits for the first key and
// hides again on a tap.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "upgrades/ShopFocus.h"
#include "upgrades/ShopJourney.h"

namespace {

// A pointer tap sits among the keys so that one script can mix both ways of playing. Failures
// print the enum's number, with Up as 0.
enum class Key { Up, Down, Left, Right, Submit, TapStaffPage };

struct KeysCase {
    const char* name;
    std::vector<Key> keys;
    int coins;
    std::optional<PlayerPropertyType> bought;  // none: nothing bought
    bool closed;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of KeysCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopKeys : public ShopJourney, public ::testing::WithParamInterface<KeysCase> {
public:
    ShopFocus& Focus() { return *Shop().GetNode().GetComponent<ShopFocus>(); }
    // The focus frame surrounds the focused item's card, or the close button.
    const engine::Node* Expected() {
        if (Focus().Focus() == ShopFocus::kCloseStop) return &Shop().buttonClose->GetNode();
        const std::vector<ItemView*> items = ShownItems();
        // Items count from 1 in the focus, so focus 2 means items[1]; at() throws if the focus
        // points past the shown items.
        return &items.at(static_cast<std::size_t>(Focus().Focus() - 1))->container->GetNode();
    }
};

// Each input is settled and checked before the next is sent, so a wrong focus is reported at the
// key that caused it. Levels and coins are compared once, at the end.
TEST_P(ShopKeys, TheFocusMovesAndTheSubmitKeyPressesWhatItSurrounds) {
    const KeysCase& c = GetParam();
    StartInTheHubWith({}, c.coins);
    OpenTheShop();
    Step();
    EXPECT_EQ(Focus().Focused(), nullptr) << "walked in, the shop shows no frame until a key";
    EXPECT_EQ(Focus().Focus(), ShopFocus::kCloseStop + 1) << "on the first item";
    const int startCoins = Coins();
    engine::InputSystem& input = session->Input();
    for (const Key key : c.keys) {
        switch (key) {
            case Key::Up:
                input.QueueNavigate(0, 1);
                break;
            case Key::Down:
                input.QueueNavigate(0, -1);
                break;
            case Key::Left:
                input.QueueNavigate(-1, 0);
                break;
            case Key::Right:
                input.QueueNavigate(1, 0);
                break;
            case Key::Submit:
                input.QueueSubmit();
                break;
            case Key::TapStaffPage:
                Tap(*PageButtonOf(ItemView::UpgradeType::Personal).button);
                break;
        }
        // Keys are only queued above; this step lets the game handle them before the shop's state
        // is read.
        Step();
        // A closed shop never satisfies ShopReady, so waiting for it would fail the case that
        // closes it.
        if (!Shop().IsOpen()) break;
        // A purchase or a page turn loads the page again; the focus follows onto its items.
        ASSERT_TRUE(RunUntil([&] { return ShopReady(); }, 3.0));
        Step();
        // After a tap no node may be focused, while after a key the frame must be on the node the
        // focus index names.
        EXPECT_EQ(Focus().Focused(), key == Key::TapStaffPage ? nullptr : Expected())
            << "after key " << static_cast<int>(key);
    }
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<PlayerPropertyType>(i);
        // An empty bought equals no type, so every level is then expected to be 1; otherwise just
        // the bought one rises to 2.
        EXPECT_EQ(PropertyLevel(type), c.bought == type ? 2 : 1) << i;
    }
    if (!c.bought) EXPECT_EQ(Coins(), startCoins);
    if (c.bought) EXPECT_LT(Coins(), startCoins);
    EXPECT_EQ(!Shop().IsOpen(), c.closed);
    if (c.closed) {
        EXPECT_EQ(Camera(), CameraType::GameCamera);
        // IsShown may turn false later than IsOpen, so the panel gets up to two seconds to
        // disappear.
        ASSERT_TRUE(RunUntil([&] { return !Shop().IsShown(); }, 2.0));
        EXPECT_EQ(Focus().Focused(), nullptr) << "the focus goes with the shop";
    }
}

// Four Downs from the first item must still end on CapacityBag, the last one, which shows that the
// focus does not wrap around. GoogleTest needs the names from the lambda to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopKeys,
    ::testing::Values(
        KeysCase{"SubmitBuysTheFirstItem", {Key::Submit}, 5000, PlayerPropertyType::RopeDistance, false},
        KeysCase{"DownThenSubmitBuysTheSecond",
                 {Key::Down, Key::Submit},
                 5000,
                 PlayerPropertyType::AttackForce,
                 false},
        KeysCase{"DownStopsAtTheLastItem",
                 {Key::Down, Key::Down, Key::Down, Key::Down, Key::Submit},
                 5000,
                 PlayerPropertyType::CapacityBag,
                 false},
        KeysCase{"RightTurnsToTheStaffPage",
                 {Key::Right, Key::Submit},
                 5000,
                 PlayerPropertyType::FirePerson,
                 false},
        KeysCase{"LeftTurnsBack",
                 {Key::Right, Key::Left, Key::Submit},
                 5000,
                 PlayerPropertyType::RopeDistance,
                 false},
        KeysCase{"UpFromTheFirstItemReachesClose", {Key::Up, Key::Submit}, 5000, std::nullopt, true},
        KeysCase{"TooFewCoinsBuyNothing", {Key::Submit}, 0, std::nullopt, false},
        KeysCase{"ATapHidesTheFrame", {Key::Down, Key::TapStaffPage}, 5000, std::nullopt, false},
        KeysCase{"AKeyAfterATapShowsItAgain",
                 {Key::TapStaffPage, Key::Submit},
                 5000,
                 PlayerPropertyType::FirePerson,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
