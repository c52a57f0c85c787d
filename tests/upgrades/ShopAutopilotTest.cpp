#include <gtest/gtest.h>

#include "app/FrameStats.h"
#include "app/RunReport.h"
#include "upgrades/ShopJourney.h"
#include "upgrades/UpgradeOffer.h"

namespace {

// A player who has done the tutorial's steps at the gate, the cage, the torch place and the pillar: what is
// left of it are the upgrades.
struct ShopAutopilot : ShopJourney {
    void LearnTheHub() {
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
        Record().PlayerWorld.SetCompletedTeleportToWitches();
        Record().PlayerWorld.GetCageData(0).TotalLoaded = 1;
        Record().PlayerWorld.GetFireData(0).TotalPlaced = 1;
        Record().PlayerInventory.AddResource(ResourceType::Torch, 1);
    }
};

TEST_F(ShopAutopilot, WithCoinsForAnUpgradeTheAutopilotBuysOneAtTheStationAndClosesTheShop) {
    LearnTheHub();
    StartInTheHubWith({}, 60);
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return pilot->Purchases() == 1; }, 30.0)) << "the autopilot buys nothing";
    ASSERT_TRUE(RunUntil([&] { return !Shop().IsShown(); }, 5.0)) << "the shop is left open";
    EXPECT_EQ(Camera(), CameraType::GameCamera);
    // 60 coins buy the first level of the rope (55) or of the attack (50): the cheaper one is taken.
    const int rope = PropertyLevel(PlayerPropertyType::RopeDistance);
    const int attack = PropertyLevel(PlayerPropertyType::AttackForce);
    EXPECT_EQ(rope, 1);
    EXPECT_EQ(attack, 2);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(PropertyLevel(PlayerPropertyType::CapacityBag), 1);

    const nlohmann::ordered_json report = RunReport::Build(*session, FrameStats(), 0.0);
    EXPECT_EQ(report["upgradesBought"]["RopeDistance"], rope - 1);
    EXPECT_EQ(report["upgradesBought"]["AttackForce"], attack - 1);
    EXPECT_EQ(report["upgradesBought"]["CapacityBag"], 0);
    EXPECT_EQ(report["upgradesBought"]["FirePerson"], 0);

    // Nothing more to buy: the shop is not opened again.
    Run(10.0);
    EXPECT_EQ(pilot->Purchases(), 1);
    EXPECT_FALSE(Shop().IsShown());
}

TEST_F(ShopAutopilot, TheAutopilotTurnsToTheStaffPageWhenStaffIsTheCheapestLevel) {
    LearnTheHub();
    // The hero's levels all cost more than the first staff member (150), and the coins buy both.
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::RopeDistance, 5);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, 12);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::CapacityBag, 6);
    StartInTheHubWith({}, 400);
    for (PlayerPropertyType type :
         {PlayerPropertyType::RopeDistance, PlayerPropertyType::AttackForce, PlayerPropertyType::CapacityBag}) {
        const UpgradeOffer offer = UpgradeOffer::Of(Set(type), Record());
        ASSERT_GT(offer.Price, 150);
        ASSERT_LE(offer.Price, 400);
    }
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return pilot->Purchases() == 1; }, 30.0));
    ASSERT_TRUE(RunUntil([&] { return !Shop().IsShown(); }, 5.0));
    EXPECT_EQ(PropertyLevel(PlayerPropertyType::FirePerson), 2);
    EXPECT_EQ(Coins(), 250);
}

}  // namespace
