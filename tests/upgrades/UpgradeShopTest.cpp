/*
 * Buys upgrades the way a player does: the hero walks to the station, the shop opens and its
 * buttons are tapped. The parameterised Purchase cases compare the button, the texts, the level
 * and the coins before and after a tap, for affordable, unaffordable and top-level items. The
 * UpgradeShop tests then check that a purchase reaches the hero and the staff, that levels survive
 * a restart, and how the camera and window behave on closing. Expected prices and values are read
 * from the balance data, so retuning it does not break them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hero/Harpoon.h"
#include "hero/HeroBackpack.h"
#include "hero/WitchDetector.h"
#include "hub/FirePersonalController.h"
#include "upgrades/ShopJourney.h"

namespace {

struct PurchaseCase {
    const char* name;
    PlayerPropertyType property;
    // When set, the property starts at the last level of its balance curve and coinsOverPrice is
    // ignored in favour of a large fixed sum.
    bool atTopLevel;
    int coinsOverPrice;  // coins held beyond the next level's price
    // Also the expected state of the buy button before the tap.
    bool bought;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class Purchase : public ShopJourney, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, TheBuyButtonRaisesTheLevelAndTakesThePriceOnlyWhenItCan) {
    const PurchaseCase& c = GetParam();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const int startLevel = c.atTopLevel ? MaxLevel(c.property) : 1;
    Record().PlayerPropertiesValues.UpgradeProperty(c.property, startLevel);
    // The curve's price is rounded before it is charged, so the raw number would be wrong here. At
    // the top level the result goes unused, as no purchase is expected.
    const int price =
        DependencyContainer::Round(static_cast<float>(Set(c.property).GetPrice(startLevel + 1)));
    // An offset of 7 should leave 7 coins after buying, 0 should leave none, and -1 is one coin
    // too few.
    const int coins = c.atTopLevel ? 100000 : price + c.coinsOverPrice;
    StartInTheHubWith({}, coins);
    OpenTheShop();

    ItemView& item = Item(c.property);
    EXPECT_EQ(item.buttonUpgrade->interactable, c.bought);
    EXPECT_EQ(item.levelText->text, c.atTopLevel ? "MAX" : "lv " + std::to_string(startLevel));
    EXPECT_EQ(item.priceText->text, c.atTopLevel ? "-" : std::to_string(price));
    if (c.atTopLevel) {
        EXPECT_NE(item.captionText->text.find("max"), std::string::npos) << item.captionText->text;
    }
    // Tapped even when the button is disabled, to prove that a refused tap changes neither level
    // nor coins.
    TapBuy(c.property);

    EXPECT_EQ(PropertyLevel(c.property), c.bought ? startLevel + 1 : startLevel);
    EXPECT_EQ(Coins(), c.bought ? coins - price : coins);
    // The page is shown again from the new level, without sliding in again.
    EXPECT_TRUE(ShopReady());
    // The item is looked up again, because the page has been shown anew since the first lookup.
    EXPECT_EQ(Item(c.property).levelText->text,
              c.atTopLevel ? "MAX" : "lv " + std::to_string(PropertyLevel(c.property)));
    if (c.bought) {
        EXPECT_EQ(session->Counters().UpgradesBought(c.property), 1);
    }
}

// The generator turns the case names into test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shop, Purchase,
    ::testing::Values(PurchaseCase{"EnoughCoins", PlayerPropertyType::AttackForce, false, 0, true},
                      PurchaseCase{"CoinsToSpare", PlayerPropertyType::CapacityBag, false, 7, true},
                      PurchaseCase{"OneCoinShort", PlayerPropertyType::RopeDistance, false, -1, false},
                      PurchaseCase{"StaffOneCoinShort", PlayerPropertyType::FirePerson, false, -1, false},
                      PurchaseCase{"TopLevel", PlayerPropertyType::AttackForce, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

using UpgradeShop = ShopJourney;

TEST_F(UpgradeShop, EachPurchaseTakesEffectAtOnce) {
    StartInTheHubWith({}, 5000);
    const auto* staff = session->Scene().Root().GetComponentInChildren<FirePersonalController>();
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->Count(), 0);
    OpenTheShop();
    // Expectations below use level 2, one tap above the starting level 1.
    const auto valueAt = [&](PlayerPropertyType type, int level) { return Set(type).GetValueByLevel(level); };

    TapBuy(PlayerPropertyType::RopeDistance);
    EXPECT_EQ(Hero().Harpoon()->ShootDistance,
              static_cast<float>(valueAt(PlayerPropertyType::RopeDistance, 2)));
    // One property feeds two places: the harpoon's range and the radius in which the hero detects
    // witches.
    EXPECT_EQ(Hero().WitchDetector()->sphereTrigger->Radius(),
              static_cast<float>(valueAt(PlayerPropertyType::RopeDistance, 2)));
    TapBuy(PlayerPropertyType::AttackForce);
    EXPECT_EQ(Hero().Harpoon()->Damage, valueAt(PlayerPropertyType::AttackForce, 2));
    TapBuy(PlayerPropertyType::CapacityBag);
    EXPECT_EQ(Hero().Backpack()->backpackSize, valueAt(PlayerPropertyType::CapacityBag, 2));
    // Staff is sold on another page; TapBuy finds the item through Item(), which turns the page
    // when needed.
    TapBuy(PlayerPropertyType::FirePerson);
    EXPECT_EQ(staff->Count(), valueAt(PlayerPropertyType::FirePerson, 2));
    EXPECT_GE(staff->Count(), 1);
    // The loop takes the four properties bought above to be the enum values 0 to 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PropertyLevel(static_cast<PlayerPropertyType>(i)), 2) << i;

    // The levels bought survive a restart, and the hero starts with them.
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PropertyLevel(static_cast<PlayerPropertyType>(i)), 2) << i;
    // The hero is fetched afresh after the restart; the staff pointer from before it is not used
    // again.
    EXPECT_EQ(Hero().Harpoon()->ShootDistance,
              static_cast<float>(valueAt(PlayerPropertyType::RopeDistance, 2)));
}

TEST_F(UpgradeShop, TheStoreCameraLooksOnWhileTheShopIsOpenAndTheCloseButtonGoesBack) {
    StartInTheHubWith({}, 0);
    EXPECT_EQ(Camera(), CameraType::GameCamera);
    OpenTheShop();
    EXPECT_EQ(Camera(), CameraType::Store);
    EXPECT_TRUE(Playing()) << "the shop opens over the game panel";
    Tap(*Shop().buttonClose);
    // The camera turns back on the tap itself, while the panel stays shown until its window has
    // slid out.
    EXPECT_EQ(Camera(), CameraType::GameCamera);
    ASSERT_TRUE(RunUntil([&] { return !Shop().IsShown(); }, 2.0)) << "the window slides out and hides";
    EXPECT_TRUE(Playing());
}

TEST_F(UpgradeShop, EscapeClosesTheShopLikeTheCloseButton) {
    StartInTheHubWith({}, 0);
    // Pressed while the shop is closed, the back key does nothing to it.
    session->Input().QueueBack();
    // Time for the early key press to be used up before the shop opens.
    Run(0.2);
    EXPECT_EQ(Camera(), CameraType::GameCamera);
    OpenTheShop();
    session->Input().QueueBack();
    Step();
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_EQ(Camera(), CameraType::GameCamera);
    ASSERT_TRUE(RunUntil([&] { return !Shop().IsShown(); }, 2.0));
    EXPECT_TRUE(Playing());
}

TEST_F(UpgradeShop, HiddenDuringTheCameraBlendTheWindowStaysOut) {
    StartInTheHubWith({}, 0);
    ASSERT_TRUE(WalkTo(Station().eventZone->GetNode().Position(), 20.0));
    // Waits for IsOpen() rather than ShopReady(), so the request below arrives before the window
    // has to be in place.
    ASSERT_TRUE(RunUntil([&] { return Shop().IsOpen(); }, 3.0));
    // Another panel request hides the shop without turning the camera.
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    // Long enough for a slide-in still pending from the opening to show itself.
    Run(1.5);
    EXPECT_FALSE(Shop().IsShown());
    EXPECT_TRUE(ShownItems().empty());
}

}  // namespace
