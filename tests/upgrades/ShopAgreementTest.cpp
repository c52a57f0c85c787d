#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "upgrades/ShopJourney.h"

namespace {

// The page markers and the pay arrow promise only what the buy button takes.
struct ShopAgreement : ShopJourney {
    // The attack force's next level is listed at 43 on the curve, which the purchase rounds to 45.
    void PriceAttackAt43() {
        Set(PlayerPropertyType::AttackForce).PriceCurve =
            engine::Curve::Linear({{1.0f, 43.5f}, {10.0f, 43.5f}});
    }
    void SetCoins(int coins) {
        PlayerInventory& inventory = Record().PlayerInventory;
        inventory.DropResource(ResourceType::Coin, inventory.GetResourceCount(ResourceType::Coin));
        inventory.AddResource(ResourceType::Coin, coins);
    }
    bool ButtonTakesAttack() { return Item(PlayerPropertyType::AttackForce).buttonUpgrade->interactable; }
};

TEST_F(ShopAgreement, APriceThatRoundingRaisesIsPromisedOnlyOnceTheButtonTakesIt) {
    StartInTheHubWith({}, 44);
    PriceAttackAt43();
    Arrow().shopTargetSets = {{PlayerPropertyType::AttackForce, 3}};
    OpenTheShop();
    EXPECT_EQ(Item(PlayerPropertyType::AttackForce).Price(), 45);
    EXPECT_FALSE(ButtonTakesAttack());
    EXPECT_FALSE(Notice(ItemView::UpgradeType::Upgrade)) << "44 coins do not buy a 45-coin level";
    EXPECT_FALSE(Arrow().CanTargetBuy());
    EXPECT_EQ(Arrow().targetPrice, 45);

    SetCoins(45);
    OpenPage(ItemView::UpgradeType::Upgrade);
    EXPECT_TRUE(ButtonTakesAttack());
    EXPECT_TRUE(Notice(ItemView::UpgradeType::Upgrade));
    EXPECT_TRUE(Arrow().CanTargetBuy());

    // Buying the only affordable level clears the marker on the reload that follows.
    TapBuy(PlayerPropertyType::AttackForce);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(Notice(ItemView::UpgradeType::Upgrade));
}

TEST_F(ShopAgreement, TheTopLevelIsPromisedByNothing) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    for (PlayerPropertyType type : {PlayerPropertyType::RopeDistance, PlayerPropertyType::AttackForce,
                                    PlayerPropertyType::CapacityBag, PlayerPropertyType::FirePerson})
        Record().PlayerPropertiesValues.UpgradeProperty(type, MaxLevel(type));
    StartInTheHubWith({}, 100000);
    // A goal beyond the top level is never reached, and never buyable either.
    Arrow().shopTargetSets = {
        {PlayerPropertyType::AttackForce, MaxLevel(PlayerPropertyType::AttackForce) + 5}};
    OpenTheShop();
    EXPECT_FALSE(ButtonTakesAttack());
    EXPECT_FALSE(Notice(ItemView::UpgradeType::Upgrade));
    EXPECT_FALSE(Notice(ItemView::UpgradeType::Personal));
    EXPECT_FALSE(Arrow().CanTargetBuy());
    EXPECT_EQ(Arrow().shopTargetSets.size(), 1u);
}

TEST_F(ShopAgreement, ReachedGoalsLeaveTheArrowsListAndTheArrowWaitsForTheTutorial) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, 3);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::RopeDistance, 3);
    StartInTheHubWith({}, 100000);
    Arrow().shopTargetSets = {{PlayerPropertyType::AttackForce, 3},
                              {PlayerPropertyType::RopeDistance, 2},
                              {PlayerPropertyType::CapacityBag, 3}};
    EXPECT_TRUE(Arrow().CanTargetBuy());
    ASSERT_EQ(Arrow().shopTargetSets.size(), 1u) << "both reached goals go in one check";
    EXPECT_EQ(Arrow().targetSet.PlayerPropertyType, PlayerPropertyType::CapacityBag);
    // No tutorial has said it is over: the arrow stays hidden whatever the coins.
    Arrow().UpdatePlayerInventory();
    EXPECT_FALSE(Arrow().arrowTransform->ActiveSelf());

    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::CapacityBag, 3);
    EXPECT_FALSE(Arrow().CanTargetBuy());
    EXPECT_TRUE(Arrow().shopTargetSets.empty());
}

}  // namespace
