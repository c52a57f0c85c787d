/*
 * Plays the hub's main loop in a running game: witches go from the hero's bag to a cage, a guard
 * leads one to the pillar, a crowd gathers, and a burning pays out coins. Other tests quit in the
 * middle of a transfer or buy a zone, then open the game again to see what was saved. Most waits
 * run the game until a condition holds or a time limit passes, and the limits are in game seconds.
 * Saved documents are also checked against the save invariants.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "hub/BarEventZone.h"
#include "hub/HorizontalGrid.h"
#include "hub/Visitor.h"
#include "hub/VisitorsController.h"
#include "hub/WitchInHub.h"
#include "hub/VisitorsPoolController.h"
#include "journeys/HubJourney.h"
#include "resources/PickUpsPoolController.h"

namespace {

// Every coin pickup a pillar asks for.
struct PickUpLog {
    struct Drop {
        glm::vec3 position;
        int reward;
    };
    std::vector<Drop> drops;
    // The action is static and outlives this object, so the listener is registered under `this`
    // and removed in the destructor. Left in place, it would write into a dead vector at the next
    // drop.
    PickUpLog() {
        PickUpsPoolController::CreatePickUpAction.AddListener(
            this, [this](glm::vec3 position, glm::vec3, ResourceType, int reward) { drops.push_back({position, reward}); });
    }
    ~PickUpLog() { PickUpsPoolController::CreatePickUpAction.RemoveListener(this); }
};

TEST_F(HubJourney, WitchesFlyIntoTheFirstCageAndAGuardTiesOneToThePillarBeforeACrowd) {
    StartInTheHubWith({ResourceType::Witch_Deer, ResourceType::Witch_Deer, ResourceType::Witch_Deer});
    Cage& cage = FirstCage();
    EXPECT_EQ(cage.CageID, 0);
    EXPECT_EQ(Hero().Backpack()->Count(), 3);

    ASSERT_TRUE(WalkTo(cage.eventZone->GetNode().Position(), 20.0)) << "the hero cannot reach the cage";
    // Standing still: the zone fires after half a second, then one witch leaves the bag every 0.3 s.
    std::vector<int> dropFrames;
    int frame = 0;
    int held = 3;
    // The condition is evaluated once per frame, so `frame` serves as a clock. Two witches leaving
    // in the same frame would be noted as one drop, and the count of three below would fail.
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frame;
            const int now = Hero().Backpack()->Count();
            if (now < held) dropFrames.push_back(frame);
            held = now;
            return held == 0;
        },
        3.0));
    ASSERT_EQ(dropFrames.size(), 3u);
    // 0.3 s at 60 frames a second is 18 frames, with one frame of slack for where the timer falls.
    EXPECT_NEAR(dropFrames[1] - dropFrames[0], 18, 1);
    EXPECT_NEAR(dropFrames[2] - dropFrames[1], 18, 1);
    // A witch leaves the bag before she reaches the cage, so an empty bag is not enough and the
    // landing is waited for separately.
    ASSERT_TRUE(RunUntil([&] { return cage.PlayerCageData()->CurrencyLoadedCount() == 3; }, 3.0))
        << "every witch lands in the cage";
    EXPECT_EQ(cage.PlayerCageData()->TotalLoaded, 3);
    EXPECT_EQ(cage.horizontalGrid->Count(), 3);

    BurningPillar& pillar = FirstPillar();
    ASSERT_TRUE(RunUntil([&] { return pillar.IsBusy(); }, 30.0)) << "the guard brings no witch";
    EXPECT_EQ(pillar.PlayerFireData()->WitchType, ResourceType::Witch_Deer);
    // One of the three has gone to the pillar. The cage's count and its grid have to drop
    // together, or a place would stay taken by nobody.
    EXPECT_EQ(cage.PlayerCageData()->CurrencyLoadedCount(), 2);
    EXPECT_EQ(cage.horizontalGrid->Count(), 2);
    EXPECT_LT(glm::distance(pillar.ParentWitch()->GetNode().Position(), pillar.prisonParentPoint->Position()), 0.05f);

    // The expected size comes from the balance data for level 1, the level of a pillar that has
    // not burnt yet.
    const int crowd = Assets().gameStorage.GameParameters().Balance.GetVisitorsByLevel(1);
    ASSERT_TRUE(RunUntil([&] { return Registry().VisitorsPoolController->ActiveCount() == crowd; }, 1.0));
    Run(10.0);  // ten units to walk
    for (const Visitor* visitor : pillar.visitorsController->Visitors()) {
        // A visitor without a grid point has nowhere to stand, and the next line would follow a
        // null pointer.
        ASSERT_NE(visitor->TargetGridPoint(), nullptr);
        EXPECT_LT(glm::distance(visitor->GetNode().Position(), visitor->TargetGridPoint()->PointTransform->Position()),
                  0.5f)
            << "the crowd has gathered round the pillar";
    }
    ExpectSound(SavedNow());
}

TEST_F(HubJourney, ABurningPaysFiveCoinPickupsAroundThePillarAndRaisesItsLevel) {
    StartInTheHubWith({ResourceType::Witch_Deer});
    ASSERT_TRUE(WalkTo(FirstCage().eventZone->GetNode().Position(), 20.0));
    BurningPillar& pillar = FirstPillar();
    ASSERT_TRUE(RunUntil([&] { return pillar.IsBusy(); }, 30.0));
    Run(5.0);  // the crowd gathers

    // Listens before the burning starts, so that no pickup is missed.
    PickUpLog pickups;
    // Started directly, without torch or mini game, since only the payout and what follows it are
    // tested here.
    pillar.PlayBurning(true, false);
    ASSERT_TRUE(RunUntil([&] { return pickups.drops.size() == 5; }, 8.0)) << pickups.drops.size();
    const glm::vec3 base = pillar.GetNode().Position();
    for (const PickUpLog::Drop& drop : pickups.drops) {
        EXPECT_EQ(drop.reward, 5) << "a first burning pays 25 coins in five pickups";
        // Measured on the ground plane only, because the pickups appear above the pillar's base
        // and their height is checked on its own.
        const float distance = glm::distance(glm::vec2(drop.position.x, drop.position.z), glm::vec2(base.x, base.z));
        EXPECT_GE(distance, pillar.minRadiusDropCoins - 1e-3f);
        EXPECT_LE(distance, pillar.radiusDropCoins + 1e-3f);
        EXPECT_NEAR(drop.position.y, base.y + BurningPillar::kCoinHeight, 1e-3f);
    }
    EXPECT_FALSE(pillar.IsBusy());
    // The level rises from 1 to 2, and the pillar is free for the next witch.
    EXPECT_EQ(pillar.PlayerFireData()->Level, 2);
    EXPECT_EQ(pillar.PlayerFireData()->TotalPlaced, 1);
    EXPECT_EQ(session->Counters().BurningsCompleted(), 1);
    EXPECT_EQ(session->Counters().CoinsPaidOut(), 25);
    EXPECT_TRUE(RunUntil([&] { return Registry().VisitorsPoolController->ActiveCount() == 0; }, 15.0))
        << "the crowd goes home";
    ExpectSound(SavedNow());
}

TEST_F(HubJourney, AQuitWhileAGuardLeadsAWitchLoadsHerOnThePillarAndNowhereElse) {
    StartInTheHubWith({ResourceType::Witch_Deer, ResourceType::Witch_Deer});
    ASSERT_TRUE(WalkTo(FirstCage().eventZone->GetNode().Position(), 20.0));
    ASSERT_TRUE(RunUntil([&] { return FirstCage().PlayerCageData()->CurrencyLoadedCount() == 2; }, 3.0));
    BurningPillar& pillar = FirstPillar();
    // The guard has her: the pillar is reserved, she walks behind him.
    ASSERT_TRUE(RunUntil([&] { return pillar.PlayerFireData()->IsPlaced && !pillar.IsBusy(); }, 30.0));
    // Saved at the awkward moment when she is in neither place: she has left the cage but does not
    // yet stand on the pillar.
    const std::string during = SavedNow();
    ExpectSound(during);

    session->Quit();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    // Looked up again, as `pillar` refers to an object of the session that was quit.
    EXPECT_TRUE(FirstPillar().IsBusy()) << "she stands on the pillar after the restart";
    EXPECT_EQ(FirstCage().PlayerCageData()->CurrencyLoadedCount(), 1);
    EXPECT_EQ(FirstCage().horizontalGrid->Count(), 1) << "and not in the cage as well";
    // One on the pillar and one in the cage: the restart has neither lost nor doubled a witch.
    EXPECT_EQ(Registry().HubWitchersController->WitchsCount(), 2);
    ExpectSound(SavedNow());
}

TEST_F(HubJourney, PayingAtTheFirstCageZonesBuySpotBuysTheSecondOnlyWhenTheCoinsSuffice) {
    StartInTheHubWith({}, 60);
    Zone& first = ZoneOf(ZoneType::Cage, 0);
    Zone& second = ZoneOf(ZoneType::Cage, 1);
    // The sums below rest on this price, so a change in the balance data stops the test here.
    ASSERT_EQ(second.Price, 100);
    ASSERT_FALSE(second.PlayerZoneData()->Purchased);

    // Too few: everything the hero has goes towards the price, and the zone stays for sale.
    first.eventZone->OnInteractedAction.Raise();
    // The zone's action is raised directly, so the hero need not walk there. All 60 coins go into
    // the second zone's Collected, which leaves 40 to pay.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(second.PlayerZoneData()->Collected, 60);
    EXPECT_FALSE(second.PlayerZoneData()->Purchased);
    EXPECT_FALSE(second.container->ActiveSelf());
    EXPECT_EQ(Locations().LocationCages().size(), 1u);

    // Enough: the rest is paid, the zone is bought and its cage loads.
    Record().PlayerInventory.AddResource(ResourceType::Coin, 70);
    // The hero now has 70 coins. Only the missing 40 are taken, so 30 remain.
    first.eventZone->OnInteractedAction.Raise();
    EXPECT_EQ(Coins(), 30);
    EXPECT_TRUE(second.PlayerZoneData()->Purchased);
    // The part payment is cleared once the zone is bought.
    EXPECT_EQ(second.PlayerZoneData()->Collected, 0);
    EXPECT_TRUE(second.container->ActiveSelf());
    // Has to hold before the second cage is read by its index.
    ASSERT_EQ(Locations().LocationCages().size(), 2u);
    EXPECT_EQ(Locations().LocationCages()[1]->CageID, 1);

    session->Quit();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_TRUE(ZoneOf(ZoneType::Cage, 1).PlayerZoneData()->Purchased) << "the purchase is saved";
    // The coins are saved along with the purchase, so opening the game again neither refunds the
    // price nor charges it twice.
    EXPECT_EQ(Coins(), 30);
}

}  // namespace
