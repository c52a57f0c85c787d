/*
 * Plays whole games in which a captured witch ends up on a burning pillar, lit once by the hero
 * under the autopilot and once by hired staff. Each test starts in the hub through the shared
 * journey fixture, runs the game until the pillar burns, and then compares the session's counters,
 * the player's torches and the run report. Hero and staff are counted apart, so each test also
 * checks that the other count stays at zero.
 */
#include <gtest/gtest.h>

#include "app/FrameStats.h"
#include "app/RunReport.h"
#include "hub/BarEventZone.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalController.h"
#include "journeys/HubJourney.h"

namespace {

using FireJourney = HubJourney;

TEST_F(FireJourney, TheAutopilotFetchesTorchesAndLightsThePillarThroughTheMiniGame) {
    StartInTheHubWith({ResourceType::Witch_Deer});
    BurningPillar& pillar = FirstPillar();
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return pillar.IsBurning(); }, 60.0)) << "the pillar is never lit";
    EXPECT_EQ(session->Counters().BurningsLitByHero(), 1);
    EXPECT_EQ(session->Counters().BurningsLitByStaff(), 0);
    // Read from the balance data, so the test still holds when the torch limit is tuned.
    const int most = Assets().gameStorage.GameParameters().Balance.TorchMaxCount;
    EXPECT_EQ(session->Counters().TorchesTaken(), most);
    // The hero fills up on torches and lighting the pillar uses one of them.
    EXPECT_EQ(Record().PlayerInventory.GetResourceCount(ResourceType::Torch), most - 1);
    // At least one swipe shows that the pilot played the mini game.
    EXPECT_GE(pilot->Swipes(), 1);
    ExpectSound(SavedNow());

    ASSERT_TRUE(RunUntil([&] { return Playing() && !pillar.IsBusy(); }, 10.0))
        << "back to play after the burning";
    // Only the hub section is checked, so empty frame statistics and a zero are enough for the
    // rest.
    const nlohmann::ordered_json report = RunReport::Build(*session, FrameStats(), 0.0);
    EXPECT_EQ(report["hub"]["torchesTaken"], most);
    EXPECT_EQ(report["hub"]["burningsLitByHero"], 1);
    EXPECT_EQ(report["hub"]["burningsLitByStaff"], 0);
    EXPECT_EQ(report["hub"]["staffHired"], 0);
}

TEST_F(FireJourney, AHiredFireStaffMemberLightsThePillarOnItsOwn) {
    // The record is changed only once play has begun. StartInTheHubWith then opens the game again,
    // and the staff are hired from the loaded property.
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    // The second level of the property: one member.
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::FirePerson, 2);
    StartInTheHubWith({ResourceType::Witch_Deer});
    const auto* staff = session->Scene().Root().GetComponentInChildren<FirePersonalController>();
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->Count(), 1) << "hired when the player was loaded";

    // The hero's only part is to bring the witch to the cage. No pilot is started, so the lighting
    // has to come from the staff.
    ASSERT_TRUE(WalkTo(FirstCage().eventZone->GetNode().Position(), 20.0));
    BurningPillar& pillar = FirstPillar();
    ASSERT_TRUE(RunUntil([&] { return pillar.IsBurning(); }, 60.0)) << "the staff never light the pillar";
    EXPECT_EQ(session->Counters().BurningsLitByStaff(), 1);
    EXPECT_EQ(session->Counters().BurningsLitByHero(), 0);
    EXPECT_EQ(Record().PlayerInventory.GetResourceCount(ResourceType::Torch), 0)
        << "staff use none of the hero's";
    const nlohmann::ordered_json report = RunReport::Build(*session, FrameStats(), 0.0);
    EXPECT_EQ(report["hub"]["staffHired"], 1);
    EXPECT_EQ(report["hub"]["burningsLitByStaff"], 1);
}

}  // namespace
