/*
 * Plays one scene with two fires to check who is credited for each burning. The hero lights the
 * first by a swipe, hired staff light the second, and the counters are read after each stage.
 */
#include <gtest/gtest.h>

#include "app/PlayCounters.h"
#include "hub/FireRig.h"

namespace {

using hub_test::FireRig;

TEST(PlayCountersFire, TorchesTakenAndBurningsLitAreCountedByWhoLitThem) {
    FireRig rig;
    FireRig::Fire& byHero = rig.AddFire(0, {-4.0f, 0.0f, 6.0f});
    FireRig::Fire& byStaff = rig.AddFire(1, {4.0f, 0.0f, 6.0f});
    PlayCounters counters(nullptr, rig.assets.playerStorage, &rig.scene.Root());
    rig.GiveTorches(1);  // held before the count starts
    GameManager::PlayerLoadedAction.Raise();

    rig.torchPlace->PickUpTorch();
    EXPECT_EQ(counters.TorchesTaken(), 2);

    rig.Load(byHero);
    rig.HeroLights(byHero);
    rig.StepSeconds(0.4);
    rig.SwipeUp();
    ASSERT_TRUE(rig.RunUntil([&] { return byHero.pillar->IsBurning(); }, 5.0));
    EXPECT_EQ(counters.BurningsLitByHero(), 1);
    EXPECT_EQ(counters.BurningsLitByStaff(), 0);

    rig.Hire(1);
    rig.Load(byStaff);
    // No swipe is made for this fire: the hired staff have to light it unaided within the time
    // limit.
    ASSERT_TRUE(rig.RunUntil([&] { return byStaff.pillar->IsBurning(); }, 20.0));
    // The hero's count must not move when the staff's rises.
    EXPECT_EQ(counters.BurningsLitByHero(), 1);
    EXPECT_EQ(counters.BurningsLitByStaff(), 1);
    EXPECT_EQ(counters.TorchesTaken(), 2) << "the staff's torches are not the hero's";
}

}  // namespace
