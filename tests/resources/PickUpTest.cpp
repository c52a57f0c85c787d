/*
 * Follows a pickup through its round in PickUpRig: parked, placed by the create action, armed one
 * step later, collected on touch and parked again. The action takes effect inside Raise, so a test
 * can look the pickup up straight after placing it, while arming and touching need steps.
 * Collecting puts the worth on the hero's stack and sends a copy to the backpack; the inventory is
 * credited later. So GatheringCount is read right after a touch, and Held shows the credit only
 * after more steps.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/geometric.hpp>

#include "PickUpRig.h"
#include "core/Tags.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenEngine.h"
#include "hero/HeroBackpack.h"
#include "persistence/PersistenceRig.h"

namespace {

// The tests put the hero at this x and z but at y = 0. It is more than 30 units from the hero's
// starting place, so nothing is touched until a test moves the hero.
constexpr glm::vec3 kSpot{2.0f, 0.5f, 3.0f};

// Counts the plain flights of coins sent to one node.
struct FlightsTo {
    const engine::Node* target = nullptr;
    int coins = 0;

    explicit FlightsTo(const engine::Node& to) : target(&to) {
        // The action is static and outlives this object, and the listener holds this pointer, so
        // the destructor has to remove it under the same key. The comparison adds 1 only when
        // node, type and the missing end scaling all match.
        ResourcePoolController::PlayResourceMoveAction.AddListener(
            this,
            [this](glm::vec3, engine::Node* node, ResourceType type, ResourcePoolController::Callback,
                   bool scaleEnd) { coins += node == target && type == ResourceType::Coin && !scaleEnd; });
    }
    ~FlightsTo() { ResourcePoolController::PlayResourceMoveAction.RemoveListener(this); }
};

}  // namespace

TEST(PickUpPool, StartsWithTenParkedPickUpsOfEachTypeAndRegisters) {
    PickUpRig rig;
    EXPECT_EQ(rig.registry.PickUpsPoolController, rig.pool);
    const auto& all = rig.pool->PickUpResourcesPool();
    ASSERT_EQ(all.size(), 60u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PickUpResource& pickUp = *all[i];
        // The pool is laid out in blocks of ten in order of the type's value: indices 0 to 9 hold
        // value 0, indices 50 to 59 hold value 5.
        EXPECT_EQ(static_cast<int>(pickUp.ResourceType), static_cast<int>(i / 10));
        EXPECT_FALSE(pickUp.IsBusy());
        EXPECT_EQ(pickUp.GetNode().Parent(), &rig.pool->GetNode());
        EXPECT_TRUE(pickUp.GetNode().CompareTag(Tags::PickUp));
        ASSERT_NE(pickUp.Trigger(), nullptr);
        EXPECT_TRUE(pickUp.Trigger()->IsTrigger());
        EXPECT_NE(pickUp.BodyTransform, nullptr);
        EXPECT_EQ(pickUp.dependencyContainerSO, &rig.registry);
    }
}

TEST(PickUpPool, PlacesAParkedPickUpArmedFromTheNextFrameAndWobbling) {
    PickUpRig rig;
    PickUpsPoolController::CreatePickUpAction.Raise(kSpot, {0.0f, 90.0f, 0.0f}, ResourceType::Coin, 5);
    PickUpResource* pickUp = rig.LyingAt(kSpot);
    ASSERT_NE(pickUp, nullptr);
    EXPECT_EQ(pickUp, rig.pool->PickUpResourcesPool().front()) << "the first parked coin";
    EXPECT_EQ(pickUp->RewardedCount, 5);
    EXPECT_NEAR(pickUp->GetNode().EulerAngles().y, 90.0f, 1e-3f);
    // Disarmed in two ways until the next step: the flag is down and the trigger is off.
    EXPECT_FALSE(pickUp->canPickUp);
    EXPECT_FALSE(pickUp->Trigger()->Enabled());

    rig.Step();
    EXPECT_TRUE(pickUp->canPickUp);
    EXPECT_TRUE(pickUp->Trigger()->Enabled());

    // Keeps the largest tilt over 40 steps, because a wobbling pile may be close to upright in any
    // single one.
    float tilt = 0.0f;
    for (int i = 0; i < 40; ++i) {
        rig.Step();
        tilt = std::max(tilt, glm::length(pickUp->BodyTransform->LocalEulerAngles()));
    }
    EXPECT_GT(tilt, 5.0f) << "the pile wobbles";
    EXPECT_EQ(rig.Held(ResourceType::Coin), 0);
}

TEST(PickUpPool, ReusesParkedPickUpsAndGrowsOnlyForMoreOfOneTypeAtOnce) {
    PickUpRig rig;
    // A copy of the list from before the pool grows, so the original pointers can be compared with
    // later placements.
    const std::vector<PickUpResource*> made = rig.pool->PickUpResourcesPool();
    // Eleven coins at once: one more coin pickup is made and kept.
    for (int i = 0; i < 11; ++i)
        PickUpRig::Place({static_cast<float>(i) * 3.0f, 0.5f, 0.0f}, ResourceType::Coin, 5);
    // Ten parked coins serve the first ten requests and the eleventh adds one: 60 + 1 = 61. The
    // new pickup goes to the back, outside the block of its type.
    ASSERT_EQ(rig.pool->PickUpResourcesPool().size(), 61u);
    PickUpResource* grown = rig.pool->PickUpResourcesPool().back();
    EXPECT_EQ(grown->ResourceType, ResourceType::Coin);
    EXPECT_TRUE(grown->IsBusy());
    EXPECT_EQ(rig.OnTheGround(ResourceType::Coin), 11);

    // Arms all eleven. The walk then spends one step on each coin, which is enough only for
    // pickups that are already armed.
    rig.Step();
    for (int i = 0; i < 11; ++i) {
        rig.HeroTo({static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
        rig.Step();
    }
    EXPECT_EQ(rig.OnTheGround(ResourceType::Coin), 0) << "all collected";

    // The parked ones come back, first made first; nothing new is made.
    rig.HeroTo(PickUpRig::kAway);
    // A set of pointers: eleven placements give eleven entries only if no pickup is handed out
    // twice while it still lies on the ground.
    std::set<PickUpResource*> placed;
    for (int i = 0; i < 11; ++i) {
        PickUpRig::Place({static_cast<float>(i) * 3.0f, 0.5f, 6.0f}, ResourceType::Coin, 7);
        placed.insert(rig.LyingAt({static_cast<float>(i) * 3.0f, 0.5f, 6.0f}));
    }
    EXPECT_EQ(rig.pool->PickUpResourcesPool().size(), 61u);
    EXPECT_EQ(placed.size(), 11u);
    EXPECT_TRUE(placed.count(made.front()) == 1 && placed.count(grown) == 1);
    // The set is sorted by address, so this is an arbitrary one of the eleven. They were all
    // placed with a worth of 7, which must have replaced the 5 of the first round.
    EXPECT_EQ((*placed.begin())->RewardedCount, 7);
    // A torch pickup does not take a coin's place.
    PickUpRig::Place({0.0f, 0.5f, 12.0f}, ResourceType::Torch, 1);
    // Index 50 starts the sixth block of ten, so this is the first parked torch, although a coin
    // was added at the back.
    EXPECT_EQ(rig.LyingAt({0.0f, 0.5f, 12.0f}), made[50]);
}

TEST(PickUpPool, BadRequestsAreRefusedWithALogLine) {
    PickUpRig rig;
    // Counts from here on. The four warnings come from the worth of -5, the placement of type 9,
    // the flight of type 9 and the landing of 15 with only 10 in the air, which stops at 0 instead
    // of -5.
    const persistence_test::LogCapture log;
    PickUpRig::Place(kSpot, ResourceType::Coin, -5);
    EXPECT_EQ(rig.OnTheGround(ResourceType::Coin), 0);
    PickUpRig::Place(kSpot, static_cast<ResourceType>(9), 5);
    EXPECT_EQ(rig.pool->PickUpResourcesPool().size(), 60u);
    rig.pool->AddResourcesInFlight(static_cast<ResourceType>(9), 5);
    rig.pool->AddResourcesInFlight(ResourceType::Coin, 10);
    rig.pool->LandResourcesInFlight(ResourceType::Coin, 15);
    EXPECT_EQ(rig.pool->ResourcesInFlight(ResourceType::Coin), 0) << "never below nothing";
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(log.Contains("cannot be worth -5"));
    EXPECT_TRUE(log.Contains("no pickup template for resource type 9"));
}

TEST(PickUp, AHeroAlreadyStandingOnTheSpotCollectsItRightAfterItIsArmed) {
    PickUpRig rig;
    rig.HeroTo({kSpot.x, 0.0f, kSpot.z});
    rig.Step();
    PickUpRig::Place(kSpot, ResourceType::Coin, 5);
    // Counts the steps until the coin is gone; the limit of 10 ends the loop if it is never
    // collected.
    int frames = 0;
    while (rig.OnTheGround(ResourceType::Coin) > 0 && frames < 10) {
        rig.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "armed in the next frame, entered in the one after";
    EXPECT_EQ(rig.stack->GatheringCount(ResourceType::Coin), 5);
}

TEST(PickUp, OnlyTheHeroCollectsItAndOnlyOnce) {
    PickUpRig rig;
    PickUpRig::Place(kSpot, ResourceType::Coin, 5);
    PickUpResource* pickUp = rig.LyingAt(kSpot);
    ASSERT_NE(pickUp, nullptr);
    // A witch and another walking body stand on it: it stays.
    rig.scene.Instantiate([&](engine::Node& node) {
        // This body stands right on the spot with a capsule, so touching alone must not be enough
        // to collect.
        node.SetTag(Tags::Witch);
        node.SetPosition({kSpot.x, 0.0f, kSpot.z});
        auto& capsule = node.AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter({0.0f, 1.0f, 0.0f});
    });
    rig.scene.Instantiate([&](engine::Node& node) {
        node.SetPosition({kSpot.x + 0.3f, 0.0f, kSpot.z});
        node.AddComponent<engine::CharacterMover>();
    });
    // The first step arms the pickup; the others leave both bodies standing on an armed trigger.
    rig.Step(10);
    ASSERT_TRUE(pickUp->IsBusy());
    EXPECT_EQ(rig.stack->GatheringCount(ResourceType::Coin), 0);

    // Listens from here, before the hero arrives, so the flight raised during the collecting step
    // is counted.
    const FlightsTo flights(rig.hero->Backpack()->GetNode());
    rig.HeroTo({kSpot.x, 0.0f, kSpot.z + 0.6f});
    rig.Step();
    EXPECT_FALSE(pickUp->IsBusy());
    EXPECT_EQ(rig.stack->GatheringCount(ResourceType::Coin), 5);
    EXPECT_EQ(flights.coins, 1) << "one copy flies to the backpack";

    // A second touch (another of the hero's volumes in the same frame, or the hero staying) gives nothing.
    pickUp->PickUp(rig.hero->Backpack()->GetNode());
    rig.Step(5);
    EXPECT_EQ(rig.stack->GatheringCount(ResourceType::Coin), 5);
    EXPECT_EQ(flights.coins, 1);
    EXPECT_EQ(glm::length(pickUp->BodyTransform->LocalEulerAngles()), 0.0f) << "parked upright";
    EXPECT_FALSE(rig.scene.Tweens().IsTweening(pickUp->BodyTransform)) << "and without its wobble";

    // Gives the gathered coins time to be credited. The worth of 5 then shows in the inventory and
    // in the stack's collected total.
    rig.StepSeconds(0.5f);
    EXPECT_EQ(rig.Held(ResourceType::Coin), 5);
    EXPECT_EQ(rig.stack->CoinsCollected(), 5);
}

TEST(PickUp, WithoutAStackOnTheHeroItStaysOnTheGround) {
    PickUpRig rig;
    // Takes away the receiver before the touch. The pickup must then stay busy, or its worth would
    // be lost.
    rig.hero->resourcesStack = nullptr;
    PickUpRig::Place(kSpot, ResourceType::Coin, 5);
    // Arms the pickup while the hero is still away, so that the touch below meets an enabled
    // trigger.
    rig.Step();
    rig.HeroTo({kSpot.x, 0.0f, kSpot.z});
    rig.Step(3);
    EXPECT_EQ(rig.OnTheGround(ResourceType::Coin), 1);
    // Counts worth, not pickups: one coin pickup worth 5 gives 5.
    EXPECT_EQ(rig.pool->CountUncollected(ResourceType::Coin), 5);
}
