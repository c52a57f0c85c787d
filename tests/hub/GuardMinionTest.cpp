/*
 * Follows guards fetching witches from a cage to their own pillars and checks claims, records and
 * timing frame by frame. A guard whose pillar is empty claims a free witch, walks to the cage,
 * then leads her back in its spending state until the pillar is busy. Her saved record moves from
 * cage to pillar as the second leg starts, while the cage's bar lets go of her later: once the
 * guard is far enough away, or at delivery if he never gets that far. Because these changes fall
 * on different frames, the tests watch the states in between as well as the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "hub/GuardMinionBaseState.h"
#include "hub/GuardMinionMoveToCageState.h"
#include "hub/GuardMinionSpendWitchState.h"
#include "hub/PillarTestRig.h"
#include "persistence/PlayerCage.h"

namespace {

using hub_test::PillarTestRig;

// What a saved document would hold of one witch at one moment: still in her cage's record, or on
// the pillar's.
int SavedWitches(const Cage& cage, const BurningPillar& pillar) {
    // The sum must not change during an errand. With two caged witches it is 2 + 0 before the
    // record moves and 1 + 1 after; a 1 would mean she was lost and a 3 that she was saved twice.
    return cage.PlayerCageData()->CurrencyLoadedCount() + (pillar.PlayerFireData()->IsPlaced ? 1 : 0);
}

struct GuardFixture : ::testing::Test {
    PillarTestRig rig;

    // Frames until `done` holds (checking `each` every frame first); -1 past the limit.
    template <class Done, class Each>
    int StepUntil(Done done, Each each, int limit = 1800) {
        // Both callbacks run before the step, so `each` also sees the frame on which `done` first
        // holds. A condition that already holds returns 0 without stepping, which is why callers
        // test for at least 0.
        for (int frame = 0; frame < limit; ++frame) {
            each();
            if (done()) return frame;
            rig.Step();
        }
        return -1;
    }
    template <class Done>
    int StepUntil(Done done, int limit = 1800) {
        return StepUntil(
            done, [] {}, limit);
    }
    static bool In(const GuardMinion& guard, const State* state) {
        // Compares addresses, so `state` has to be one of this same guard's own states.
        return guard.StateMachine()->CurrentState == state;
    }
};

TEST_F(GuardFixture, TwoEmptyPillarsAndOneCagedWitchExactlyOneGuardClaimsHer) {
    // This pillar is 10 units from the cage and the other is 18. It is also added first, so the
    // expected winner is the same whether order or distance decides.
    PillarTestRig::Fire& first = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    PillarTestRig::Fire& second = rig.AddFire(2, {-8.0f, 0.0f, 0.0f});
    Cage& cage = rig.AddCage(1, {10.0f, 0.0f, 0.0f}, 4, {{ResourceType::Witch_Deer, 1}});
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_EQ(cage.WitchPairs().size(), 1u);
    WitchInHub* witch = cage.WitchPairs().front().second;
    // One frame is enough for the claim, which ties witch, guard and cage to one another.
    rig.Step();
    EXPECT_EQ(witch->TargetMinion, first.guard);
    EXPECT_EQ(first.guard->TargetWitch, witch);
    EXPECT_EQ(first.guard->TargetCage, &cage);
    EXPECT_TRUE(In(*first.guard, first.guard->MoveToCageState()));
    EXPECT_EQ(second.guard->TargetCage, nullptr);
    EXPECT_TRUE(In(*second.guard, second.guard->BaseState()));
    EXPECT_EQ(cage.GetWitchForGuard(), nullptr) << "she is claimed";

    ASSERT_GE(StepUntil([&] { return first.pillar->IsBusy(); }), 0);
    // The extra second gives the second guard time to react, had the delivery made the witch look
    // free again.
    rig.StepSeconds(1.0);
    EXPECT_FALSE(second.pillar->IsBusy());
    EXPECT_EQ(second.guard->TargetCage, nullptr) << "the other guard keeps waiting";
}

TEST_F(GuardFixture, AnErrandCountsTheWitchOnceAndTheBarDropsFiveUnitsFromTheCage) {
    PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    Cage& cage = rig.AddCage(1, {10.0f, 0.0f, 0.0f}, 4, {{ResourceType::Witch_Wolf, 2}});
    GuardMinion& guard = *fire.guard;
    const engine::Animator& animator = *guard.guardAnimationController->Animator;
    EXPECT_FLOAT_EQ(animator.GetFloat(guard.guardAnimationController->FireInHandKey), 1.0f);

    const PlayerCage& cageRecord = *cage.PlayerCageData();
    const glm::vec3 cageAt = cage.GetNode().Position();
    bool sawWalking = false;
    // These flags let each one-time check run only on the first frame its event is seen, and show
    // afterwards that the event did happen.
    bool reserved = false;
    bool forgotten = false;
    const int delivered = StepUntil(
        [&] { return fire.pillar->IsBusy(); },
        [&] {
            EXPECT_EQ(SavedWitches(cage, *fire.pillar), 2) << "never twice, never lost";
            // Once true it stays true, so a single frame of walking is enough.
            sawWalking = sawWalking || animator.GetFloat(guard.guardAnimationController->MoveBlendKey) > 0.5f;
            const bool spending = In(guard, guard.SpendWitchState());
            // On the first frame of the way back the pillar's record already holds the witch,
            // although the pillar is not busy until she arrives. The records go from 2 and 0 to 1
            // and 1 in this one change.
            if (spending && !reserved) {
                reserved = true;
                EXPECT_TRUE(fire.pillar->PlayerFireData()->IsPlaced);
                EXPECT_EQ(fire.pillar->PlayerFireData()->WitchType, ResourceType::Witch_Wolf);
                EXPECT_EQ(cageRecord.CurrencyLoadedCount(), 1) << "her record goes with her";
                EXPECT_FALSE(fire.pillar->IsBusy());
            }
            const float away = glm::distance(guard.GetNode().Position(), cageAt);
            if (!forgotten && away <= GuardMinion::kCageForgetDistance) {
                // Up to the forget distance the bar still shows both witches, although the cage's
                // record is already down to one.
                EXPECT_EQ(cage.horizontalGrid->Count(), 2) << "the bar waits";
            }
            // Caught on the first frame the bar shows one fewer. The guard has then just crossed
            // the limit, and the 0.2 allows for the ground he covers in a frame.
            if (!forgotten && cage.horizontalGrid->Count() == 1) {
                forgotten = true;
                EXPECT_GT(away, GuardMinion::kCageForgetDistance);
                EXPECT_LT(away, GuardMinion::kCageForgetDistance + 0.2f);
            }
        });
    // A result of -1 means the limit ran out; stopping here keeps the checks below from using a
    // witch who is not there.
    ASSERT_GE(delivered, 0);
    EXPECT_TRUE(sawWalking);
    EXPECT_TRUE(reserved);
    EXPECT_TRUE(forgotten);
    EXPECT_EQ(fire.pillar->ParentWitch()->ResourceType, ResourceType::Witch_Wolf);
    EXPECT_EQ(guard.TargetCage, nullptr);
    EXPECT_EQ(guard.TargetWitch, nullptr);
    EXPECT_EQ(cage.WitchPairs().size(), 1u);
    EXPECT_EQ(rig.witches->WitchsCount(), 2) << "one caged, one on the pillar; the follower is parked";
    EXPECT_EQ(fire.crowd->Visitors().size(), 3u);
    // The slots are counted only after half a second, which leaves the bar time to finish
    // dropping.
    rig.StepSeconds(0.5);
    EXPECT_EQ(PillarTestRig::FilledSlots(cage), 1);
    EXPECT_TRUE(In(guard, guard.BaseState()));
    EXPECT_EQ(guard.TargetCage, nullptr) << "a busy pillar's guard looks for nobody";
}

// Two rigs run one after the other, so this test has no fixture. The inner block ends the first
// rig before the second is built, and only the saved text passes between them.
TEST(GuardSave, SavingMidErrandAndRestartingShowsTheWitchOnThePillarAndOnlyThere) {
    std::string document;
    {
        PillarTestRig rig;
        PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
        Cage& cage = rig.AddCage(1, {10.0f, 0.0f, 0.0f}, 4, {{ResourceType::Witch_Deer, 2}});
        // Saved the moment the errand starts, while her spot in the cage still shows her.
        for (int frame = 0; frame < 1800 && !fire.guard->TargetWitch; ++frame)
            rig.Step();
        // The loop before waits for the claim, this one for the start of the way back, when her
        // record has already changed places. Both have a frame limit so that a stuck guard cannot
        // hang the test.
        for (int frame = 0;
             frame < 1800 && fire.guard->StateMachine()->CurrentState != fire.guard->SpendWitchState();
             ++frame)
            rig.Step();
        // The bar still shows two while the record says one, so a save that went by the bar would
        // bring her back twice.
        ASSERT_EQ(cage.horizontalGrid->Count(), 2);
        rig.assets.playerStorage.SavePlayer();
        document = rig.assets.Prefs().Get(rig.assets.playerStorage.saveKeyString);
    }
    ASSERT_FALSE(document.empty());
    PillarTestRig restarted;
    // The text has to be in the prefs before LoadPlayer, which reads it from there.
    restarted.assets.Prefs().Set(restarted.assets.playerStorage.saveKeyString, document);
    restarted.assets.playerStorage.LoadPlayer();
    // No witches are passed in, so the one found in this cage below can only come from the loaded
    // record.
    Cage& cage = restarted.AddCage(1, {10.0f, 0.0f, 0.0f}, 4, {});
    // Play is off before the pillar is added, so no new errand can start and blur what the load
    // itself restored.
    restarted.registry.InGame = false;
    PillarTestRig::Fire& fire = restarted.AddFire(1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(cage.WitchPairs().size(), 1u);
    ASSERT_TRUE(fire.pillar->IsBusy());
    EXPECT_EQ(fire.pillar->ParentWitch()->ResourceType, ResourceType::Witch_Deer);
    EXPECT_EQ(restarted.witches->WitchsCount(), 2);
}

TEST_F(GuardFixture, AGuardPointNearTheCageForgetsTheWitchOnDeliveryBeforeThePillarTakesHer) {
    PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    // The cage is about 3.2 units from the pillar, from the square root of 3 * 3 + 1 * 1. With the
    // guard's point inside the forget distance, walking home never frees her spot, and delivery
    // has to do it.
    Cage& cage = rig.AddCage(1, {3.0f, 0.0f, 1.0f}, 2, {{ResourceType::Witch_Deer, 1}});
    ASSERT_LT(glm::distance(fire.pillar->GuardMinionPoint->Position(), cage.GetNode().Position()),
              GuardMinion::kCageForgetDistance);
    // Spot and pillar both change within one step, so a look between frames cannot tell which came
    // first. This listener looks at the moment the movement hook is raised and counts the raises
    // that find the spot free and the pillar not yet busy.
    struct Watch {
        Cage* cage;
        BurningPillar* pillar;
        int freedBeforeDelivery = 0;
        void Moved() {
            if (cage->horizontalGrid->Count() == 0 && !pillar->IsBusy()) ++freedBeforeDelivery;
        }
    } watch{&cage, fire.pillar};
    HubWitchersController::WitchMovementAction.Add(&watch, &Watch::Moved);
    const int delivered = StepUntil([&] { return fire.pillar->IsBusy(); },
                                    [&] {
                                        EXPECT_EQ(SavedWitches(cage, *fire.pillar), 1);
                                        // Between frames, a pillar that is not busy must go with a
                                        // spot that is still taken.
                                        if (!fire.pillar->IsBusy()) {
                                            EXPECT_EQ(cage.horizontalGrid->Count(), 1);
                                        }
                                    });
    ASSERT_GE(delivered, 0);
    EXPECT_EQ(watch.freedBeforeDelivery, 1);
    EXPECT_EQ(cage.horizontalGrid->Count(), 0);
    EXPECT_TRUE(cage.WitchPairs().empty());
    EXPECT_EQ(cage.PlayerCageData()->CurrencyLoadedCount(), 0);
}

TEST_F(GuardFixture, AWitchLeftMoreThanTwoBehindStopsTheGuardUntilSheCatchesUp) {
    PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    Cage& cage = rig.AddCage(1, {12.0f, 0.0f, 0.0f}, 4, {{ResourceType::Witch_Deer, 1}});
    GuardMinion& guard = *fire.guard;
    WitchInHub* witch = cage.WitchPairs().front().second;
    // Waits until the guard is leading her and is more than 2 units from the cage's guard point,
    // where she is about to be put.
    ASSERT_GE(StepUntil([&] {
                  return In(guard, guard.SpendWitchState()) &&
                         glm::distance(guard.GetNode().Position(), cage.GuardPoint->Position()) > 2.0f;
              }),
              0);
    // She stops dead, well behind him.
    const float speed = witch->agent->speed;
    // Her speed goes to zero before she is moved, so she cannot start closing the gap.
    witch->agent->speed = 0.0f;
    witch->GetNode().SetPosition(cage.GuardPoint->Position());
    // Two frames let the guard notice and halt before his waiting position is noted.
    rig.Step(2);
    const glm::vec3 waiting = guard.GetNode().Position();
    ASSERT_GT(glm::distance(waiting, witch->GetNode().Position()), 2.0f);
    rig.StepSeconds(1.0);
    EXPECT_LT(glm::distance(guard.GetNode().Position(), waiting), 0.05f);
    EXPECT_FLOAT_EQ(guard.MoveSpeed(), 0.0f);
    EXPECT_FALSE(fire.pillar->IsBusy());

    witch->agent->speed = speed;
    EXPECT_GE(StepUntil([&] { return fire.pillar->IsBusy(); }), 0) << "she caught up and he went on";
}

TEST_F(GuardFixture, OutOfPlayNoErrandStartsButOneUnderWayIsFinished) {
    PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    // Play is switched off before the cage exists, so the guard has no chance to claim her.
    rig.registry.InGame = false;
    Cage& cage = rig.AddCage(1, {10.0f, 0.0f, 0.0f}, 4, {{ResourceType::Witch_Deer, 1}});
    rig.StepSeconds(2.0);
    EXPECT_EQ(fire.guard->TargetCage, nullptr);
    // She is still on offer, which shows that nobody has claimed her.
    EXPECT_EQ(cage.GetWitchForGuard(), cage.WitchPairs().front().second);

    rig.registry.InGame = true;
    rig.Step();
    ASSERT_TRUE(In(*fire.guard, fire.guard->MoveToCageState()));
    // Switched off on the first leg, so the way back has to start and finish out of play too.
    rig.registry.InGame = false;
    EXPECT_GE(StepUntil([&] { return fire.pillar->IsBusy(); }), 0);
}

TEST_F(GuardFixture, AGuardWaitsWhileItsPillarHoldsAWitchAndSetsOffOnceItIsEmpty) {
    PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    // Fills the pillar directly, before there is a cage, so the guard has no moment with both an
    // empty pillar and a free witch.
    fire.pillar->AddPrison(ResourceType::Witch_Wolf);
    Cage& cage = rig.AddCage(1, {10.0f, 0.0f, 0.0f}, 4, {{ResourceType::Witch_Deer, 1}});
    rig.StepSeconds(1.0);
    EXPECT_EQ(fire.guard->TargetCage, nullptr) << "loaded";
    fire.pillar->PlayBurning(true, false);
    // Routines run before the guards' late updates: the frame that empties the pillar sends it off.
    ASSERT_GE(StepUntil([&] { return !fire.pillar->IsBusy(); },
                        [&] {
                            // Asked only while the pillar is busy, because on the frame it empties
                            // the guard already has a target.
                            if (fire.pillar->IsBusy()) {
                                EXPECT_EQ(fire.guard->TargetCage, nullptr) << "loaded or burning";
                            }
                        }),
              0);
    EXPECT_EQ(fire.guard->TargetCage, &cage);
    EXPECT_GE(StepUntil([&] { return fire.pillar->IsBusy(); }), 0);
    EXPECT_EQ(fire.pillar->ParentWitch()->ResourceType, ResourceType::Witch_Deer);
}

TEST_F(GuardFixture, AnIdleGuardStandsOnItsPointFacingAsIt) {
    PillarTestRig::Fire& fire = rig.AddFire(1, {0.0f, 0.0f, 0.0f});
    // About 7.2 units from the pillar, so the guard really has to walk back.
    fire.guard->GetNode().SetPosition({4.0f, 0.0f, -6.0f});
    ASSERT_GE(StepUntil([&] {
                  return glm::distance(fire.guard->GetNode().Position(),
                                       fire.pillar->GuardMinionPoint->Position()) <=
                         GuardMinionBaseState::kAtGuardPoint;
              }),
              0);
    // One more frame lets him take the point's rotation once he has arrived.
    rig.Step();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Above 0.9999 the two differ by less than about 1.6 degrees.
    const float alike = glm::dot(fire.guard->GetNode().Rotation(), fire.pillar->GuardMinionPoint->Rotation());
    EXPECT_GT(std::abs(alike), 0.9999f);
}

}  // namespace
