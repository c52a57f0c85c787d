#include <gtest/gtest.h>

#include <string>

#include "PickUpRig.h"
#include "engine/platform/Haptics.h"
#include "persistence/PlayerDataDocument.h"

namespace {

using R = ResourceType;

// The saved inventory as a fresh load would see it.
PlayerInventory SavedInventory(PickUpRig& rig) {
    PlayerData saved;
    EXPECT_TRUE(PlayerDataDocument::Read(rig.prefs.Get(rig.playerStorage.saveKeyString), saved));
    return saved.PlayerInventory;
}

int SavedCount(PickUpRig& rig, R type) {
    rig.playerStorage.SavePlayer();
    return SavedInventory(rig).GetResourceCount(type);
}

// A burning pays five coins of 5 around a spot: each flies for a while, then lands as a pickup, the
// way a pillar announces them to the pool.
struct Payout {
    static constexpr int kCoins = 5;
    static constexpr int kWorth = 5;
    PickUpsPoolController* pool;
    int landed = 0;

    static glm::vec3 Spot(int i) { return {static_cast<float>(i) * 2.5f, 0.5f, 4.0f}; }
    void Start() const { pool->AddResourcesInFlight(R::Coin, kCoins * kWorth); }
    void Land() {
        pool->LandResourcesInFlight(R::Coin, kWorth);
        PickUpsPoolController::CreatePickUpAction.Raise(Spot(landed++), glm::vec3(0.0f), R::Coin, kWorth);
    }
};

}  // namespace

TEST(PickUpSave, CoinsNotYetCreditedAreSavedWithoutChangingTheRunningGame) {
    PickUpRig rig;
    rig.Inventory().AddResource(R::Coin, 10);
    rig.Inventory().AddResource(R::Torch, 1);
    Payout payout{rig.pool};
    payout.Start();
    payout.Land();
    payout.Land();
    payout.Land();
    PickUpRig::Place({-5.0f, 0.5f, 0.0f}, R::Torch, 1);
    rig.Step();
    // The hero takes one coin: it gathers on the stack while a copy flies to the backpack.
    rig.HeroTo({Payout::Spot(0).x, 0.0f, Payout::Spot(0).z});
    rig.Step();
    ASSERT_EQ(rig.stack->GatheringCount(R::Coin), 5);
    ASSERT_EQ(rig.pool->CountUncollected(R::Coin), 20) << "two on the ground, two in the air";

    const std::uint64_t vibrations = engine::Haptics::RequestCount();
    rig.playerStorage.SavePlayer();
    const PlayerInventory saved = SavedInventory(rig);
    EXPECT_EQ(saved.GetResourceCount(R::Coin), 35);
    EXPECT_EQ(saved.InventoryItems().front().Total, 35);
    EXPECT_EQ(saved.GetResourceCount(R::Torch), 2);
    // The running game is as it was: it credits them itself.
    EXPECT_EQ(rig.Held(R::Coin), 10);
    EXPECT_EQ(rig.Inventory().InventoryItems().front().Total, 10);
    EXPECT_EQ(rig.Held(R::Torch), 1);
    EXPECT_EQ(rig.stack->GatheringCount(R::Coin), 5);
    EXPECT_EQ(rig.pool->CountUncollected(R::Coin), 20);
    EXPECT_EQ(engine::Haptics::RequestCount(), vibrations) << "a save does not buzz";

    // The rest lands and the hero walks over everything; a save in every frame counts each coin once.
    rig.HeroTo(PickUpRig::kAway);
    rig.Step();
    payout.Land();
    payout.Land();
    for (int frame = 0; frame < 150; ++frame) {
        const int walk = frame / 6;
        if (walk < Payout::kCoins) rig.HeroTo({Payout::Spot(walk).x, 0.0f, Payout::Spot(walk).z});
        if (walk == Payout::kCoins) rig.HeroTo({-5.0f, 0.0f, 0.0f});
        rig.Step();
        ASSERT_EQ(SavedCount(rig, R::Coin), 35) << "frame " << frame;
        ASSERT_EQ(SavedInventory(rig).GetResourceCount(R::Torch), 2) << "frame " << frame;
    }
    EXPECT_EQ(rig.Held(R::Coin), 35);
    EXPECT_EQ(rig.Held(R::Torch), 2);
    EXPECT_EQ(rig.pool->CountUncollected(R::Coin), 0);
    EXPECT_TRUE(rig.stack->ResourcesStackNotifies.StackNotifies().empty());
    EXPECT_EQ(rig.stack->CoinsCollected(), 25);
}
