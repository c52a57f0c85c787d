/*
 * Checks the place where the hero restocks torches: how it registers itself, how much it gives,
 * what it shows and when its floor zone fires. The amounts are tested by calling PickUpTorch
 * directly, the timing by standing the hero on the zone and running the clock. The floating texts
 * and the TakeTorchAction counter tell a real gain from a refusal.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "hub/BarEventZone.h"
#include "hub/FireYardRig.h"
#include "resources/Resource.h"

namespace {

struct TakeCounter {
    int taken = 0;
    void OnTaken() { ++taken; }
};

struct TorchPlaceTest : ::testing::Test {
    FireYardRig rig;
    FloatingLog floating;
    TakeCounter counter;

    // The hook goes to the counter's address; the fixture holds both the rig and the counter, so
    // each test starts again from 0.
    void SetUp() override { rig.torchPlace->TakeTorchAction.Add(&counter, &TakeCounter::OnTaken); }
    const engine::Sprite* TorchIcon() {
        return rig.assets.resourcesStorage.Resources.GetResource(ResourceType::Torch)->Icon;
    }
};

TEST_F(TorchPlaceTest, RegistersItselfAndSendsStaffToItsFloorZone) {
    EXPECT_EQ(rig.Registry().TorchPlace, rig.torchPlace);
    EXPECT_EQ(rig.torchPlace->TorchPlaceForMinions(), rig.torchPlace->eventZone->GetNode().Position());
}

TEST_F(TorchPlaceTest, TopsTheStockUpToTheMaximumOrSaysMax) {
    // The gain is the maximum less what is held: with 1 held, 3 - 1 gives "+2". A stock of 5 is
    // above the maximum and must stay 5, not be cut down to 3.
    struct Case {
        int held;
        int after;
        const char* shown;
    };
    // The authored maximum is 3.
    for (const Case& c :
         {Case{0, 3, "+3"}, Case{1, 3, "+2"}, Case{2, 3, "+1"}, Case{3, 3, "MAX"}, Case{5, 5, "MAX"}}) {
        SCOPED_TRACE(c.held);
        rig.SetTorches(c.held);
        // Cleared for each case so that the single entry checked below belongs to this call.
        floating.shown.clear();
        // The counter runs on across the cases, so only the difference is compared.
        const int takenBefore = counter.taken;
        rig.torchPlace->PickUpTorch();
        EXPECT_EQ(rig.Torches(), c.after);
        ASSERT_EQ(floating.shown.size(), 1u);
        EXPECT_EQ(floating.shown[0].text, c.shown);
        EXPECT_EQ(floating.shown[0].icon, TorchIcon());
        const bool gained = c.after > c.held;
        EXPECT_EQ(counter.taken - takenBefore, gained ? 1 : 0);
        if (gained) {
            EXPECT_EQ(floating.shown[0].color, engine::Color::White());
            EXPECT_EQ(floating.shown[0].position,
                      rig.hero->GetNode().Position() + glm::vec3(0.0f, TorchPlace::kGainHeight, 0.0f));
        } else {
            EXPECT_EQ(floating.shown[0].color, rig.assets.gameStorage.GameParameters().ColorWarrning);
            EXPECT_EQ(floating.shown[0].position,
                      rig.torchPlace->GetNode().Position() + glm::vec3(0.0f, TorchPlace::kFullHeight, 0.0f));
        }
    }
}

TEST_F(TorchPlaceTest, StandingOnTheZoneTakesTorchesOnceUntilTheHeroMovesAgain) {
    rig.hero->GetNode().SetPosition(rig.torchPlace->TorchPlaceForMinions());
    rig.StepSeconds(0.7f);
    EXPECT_EQ(rig.Torches(), 3);
    EXPECT_EQ(counter.taken, 1);
    // A throw later, standing on: the zone waits for a move before it gives again.
    rig.SetTorches(2);
    // Longer than the 0.7 s that was enough the first time, so a lack of time cannot explain the
    // unchanged stock.
    rig.StepSeconds(1.0f);
    EXPECT_EQ(rig.Torches(), 2);
}

TEST_F(TorchPlaceTest, WithoutAPlayerRecordNothingIsGiven) {
    // Removed only after the rig is built, so the call below meets a fully wired place with no
    // player record behind it.
    rig.assets.playerStorage.ConcretePlayerData.reset();
    rig.torchPlace->PickUpTorch();
    EXPECT_TRUE(floating.shown.empty());
    EXPECT_EQ(counter.taken, 0);
}

}  // namespace
