/*
 * Steers the authored hero through HeroTestRig and checks walking, strafing, falling, dazes,
 * scripted moves and the animation values that go with them. Thumb input is set by Push and
 * Release and stays in force over the following steps, so a test can block the hero, lift the
 * block and see the same push take effect. Frames are of fixed length, which lets easing and
 * gravity be compared with exact fractions.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "HeroTestRig.h"
#include "engine/tween/TweenEngine.h"
#include "hero/AnimationController.h"

namespace {

// Records each announced world along with the world the hero reported at that moment, which shows
// whether the announcement comes before or after the change.
struct WorldListener {
    std::vector<WorldType> worlds;
    std::vector<WorldType> worldBefore;
    // Must be set before the first announcement, since OnChanged reads through it.
    PlayerController* hero = nullptr;
    void OnChanged(WorldType world) {
        worlds.push_back(world);
        worldBefore.push_back(hero->CurrencyWorld());
    }
};

int ParameterId(const char* name) {
    return engine::Animator::StringToHash(name);
}

TEST(PlayerController, MoveVectorEasesInAtTenAndStopsAtFiftyPerSecond) {
    HeroTestRig rig;
    rig.Push({0.0f, 1.0f});
    rig.Step();
    // One frame from rest at 60 frames per second: 10/60 of the way.
    EXPECT_NEAR(rig.hero->MoveVector().z, 1.0f / 6.0f, 1e-4f);
    EXPECT_NEAR(rig.heroNode->Position().z, (1.0f / 6.0f) * HeroTestRig::kDt * HeroTemplate::kBaseSpeed,
                1e-4f);

    rig.StepSeconds(2.0f);
    // After 120 frames that each leave 5/6 of the remaining gap, the ease-in is complete for any
    // practical tolerance.
    const float before = rig.hero->MoveVector().z;
    EXPECT_NEAR(before, 1.0f, 1e-3f);
    rig.Release();
    rig.Step(2);
    // Each centred frame keeps 1 - 50/60 of it: about 3 % after two frames.
    EXPECT_NEAR(rig.hero->MoveVector().z, before / 36.0f, 1e-4f);
}

TEST(PlayerController, WalksOnlyWhilePlayIsRunning) {
    HeroTestRig rig;
    rig.registry.InGame = false;
    rig.Push({1.0f, 0.0f});
    rig.StepSeconds(0.5f);
    EXPECT_EQ(rig.heroNode->Position(), glm::vec3(0.0f));
    // The thumb is still held from before, so turning play on is enough to start the walk.
    rig.registry.InGame = true;
    rig.StepSeconds(0.5f);
    EXPECT_GT(rig.heroNode->Position().x, 1.0f);
    EXPECT_NEAR(glm::distance(rig.heroNode->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-3f) << "turned to walk";
}

TEST(PlayerController, StrafeBlendAtTheAngleLimits) {
    struct Case {
        float degrees;  // signed angle from the move direction to the facing, about up
        float horizontal;
        float vertical;
    };
    // The rows sit on both sides of each limit. Up to 20 degrees counts as straight ahead, and
    // beyond that a side of -1 or 1 joins in. Above 90 the vertical part turns to -1, and from 150
    // on the side part is dropped again. A positive angle gives side -1 and a negative one side 1.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 1.0f},    {20.0f, 0.0f, 1.0f},    {21.0f, -1.0f, 1.0f},  {-21.0f, 1.0f, 1.0f},
        {90.0f, -1.0f, 1.0f},  {-90.0f, 1.0f, 1.0f},   {91.0f, -1.0f, -1.0f}, {-149.0f, 1.0f, -1.0f},
        {150.0f, 0.0f, -1.0f}, {-150.0f, 0.0f, -1.0f}, {180.0f, 0.0f, -1.0f},
    };
    const glm::vec3 forward(0, 0, 1);
    for (const Case& c : cases) {
        // Rotating the move direction by -angle about up puts the facing at +angle from it.
        const glm::vec3 move = glm::angleAxis(glm::radians(-c.degrees), glm::vec3(0, 1, 0)) * forward;
        const glm::vec2 blend = PlayerController::StrafeBlend(move, forward);
        EXPECT_EQ(blend.x, c.horizontal) << c.degrees;
        EXPECT_EQ(blend.y, c.vertical) << c.degrees;
    }
    // Exactly perpendicular is still "forward" (the test is strictly greater than 90).
    EXPECT_EQ(PlayerController::StrafeBlend({1, 0, 0}, forward), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(PlayerController::StrafeBlend({-1, 0, 0}, forward), glm::vec2(-1.0f, 1.0f));
    // Without a move direction there is no angle to measure, and the blend is zero.
    EXPECT_EQ(PlayerController::StrafeBlend(glm::vec3(0.0f), forward), glm::vec2(0.0f));
}

TEST(PlayerController, BelowTheFloorIsPutBackWithNoFallingSpeed) {
    HeroTestRig rig(glm::vec3(0.0f, 5.0f, 0.0f));
    rig.physics.floorHeight = -100.0f;  // nothing holds the hero but its own clamp
    rig.StepSeconds(0.5f);              // falls and gathers speed
    // Makes sure that there is falling speed to lose; otherwise the check at the end would prove
    // nothing.
    ASSERT_LT(rig.heroNode->Position().y, 4.0f);
    rig.heroNode->SetPosition({0.0f, -0.5f, 0.0f});
    rig.Step();
    // Clamped to 0, then one frame of gravity from rest.
    const float oneFrameFall = -9.81f * HeroTestRig::kDt * HeroTestRig::kDt;
    // About -0.0027. Had the speed of half a second's fall survived, roughly 4.9 units per second,
    // the hero would be some 0.08 below the floor after this frame.
    EXPECT_NEAR(rig.heroNode->Position().y, oneFrameFall, 1e-5f);
}

TEST(PlayerController, ADazeIgnoresTheJoystickAndIsNotExtended) {
    HeroTestRig rig;
    const int dizzy = ParameterId("Dizzy");
    rig.hero->PlayDizzy(2.0f);
    EXPECT_TRUE(rig.hero->IsDizzed());
    EXPECT_TRUE(rig.animator->GetBool(dizzy));
    rig.Push({0.0f, 1.0f});
    rig.StepSeconds(1.0f);
    EXPECT_EQ(rig.heroNode->Position(), glm::vec3(0.0f));
    // One second of the daze has passed. The checks at 1.9 and 2.1 seconds bracket its original
    // end; a restarted daze would last until 3.
    rig.hero->PlayDizzy(2.0f);  // a second throw lands: ignored
    rig.StepSeconds(0.9f);
    EXPECT_TRUE(rig.hero->IsDizzed());
    rig.StepSeconds(0.2f);
    EXPECT_FALSE(rig.hero->IsDizzed());
    EXPECT_FALSE(rig.animator->GetBool(dizzy));
    // The push from the start of the daze is still held, so a single frame is enough to move.
    rig.Step();
    EXPECT_GT(rig.heroNode->Position().z, 0.0f);
}

TEST(PlayerController, KilledScriptedMoveReturnsControlWithoutChangingTheWorld) {
    HeroTestRig rig;
    WorldListener listener;
    listener.hero = rig.hero;
    // The listener is a local registered with a static action, so it is removed at the end of the
    // test.
    PlayerController::ChangedWorldAction.Add(&listener, &WorldListener::OnChanged);

    rig.hero->ChangePlayerPostion(glm::vec3(0, 0, 10), 0.3f, WorldType::Level_01);
    rig.Step(5);
    EXPECT_FALSE(rig.hero->IsMove());
    EXPECT_FALSE(rig.mover->Enabled());
    // Killing the tween must still give back control and the mover, or the hero would stay frozen.
    // The world change belongs only to a move that arrives.
    rig.scene.Tweens().KillTarget(rig.heroNode);
    EXPECT_TRUE(rig.hero->IsMove());
    EXPECT_TRUE(rig.mover->Enabled());
    EXPECT_EQ(rig.hero->CurrencyWorld(), WorldType::Hub);
    EXPECT_TRUE(listener.worlds.empty());

    // A move interrupted by another keeps control off until the second one ends.
    rig.hero->ChangePlayerPostion(glm::vec3(0, 0, 10), 0.3f, WorldType::Level_01);
    rig.Step(2);
    rig.hero->ChangePlayerPostion(glm::vec3(0, 0, 20), 0.3f, WorldType::Level_02);
    // Replacing the first move ends it too, but its ending must not hand back control while the
    // second is under way.
    EXPECT_FALSE(rig.hero->IsMove());
    EXPECT_FALSE(rig.mover->Enabled());
    rig.StepSeconds(0.4f);
    EXPECT_NEAR(rig.heroNode->Position().z, 20.0f, 1e-3f);
    EXPECT_TRUE(rig.hero->IsMove());
    EXPECT_EQ(rig.hero->CurrencyWorld(), WorldType::Level_02);
    // Level_01 is absent because neither move towards it was completed.
    EXPECT_EQ(listener.worlds, std::vector<WorldType>{WorldType::Level_02});
    EXPECT_EQ(listener.worldBefore, std::vector<WorldType>{WorldType::Hub}) << "announced before it changes";

    // A move within the current world announces nothing.
    rig.hero->ChangePlayerPostion(glm::vec3(0, 0, 0), 0.1f, WorldType::Level_02);
    rig.StepSeconds(0.2f);
    EXPECT_EQ(listener.worlds.size(), 1u);
    PlayerController::ChangedWorldAction.Remove(&listener, &WorldListener::OnChanged);
}

TEST(PlayerController, MoveToANodeTurnsTooAndSetsTheMoverFlag) {
    HeroTestRig rig;
    engine::Node& spawn = rig.scene.CreateNode("Spawn");
    spawn.SetPosition({4, 0, 2});
    spawn.SetEulerAngles({0, 90, 0});
    // The last argument leaves the mover enabled during the move, unlike the moves in the test
    // above, while joystick control is off all the same.
    rig.hero->ChangePlayerPostion(spawn, 0.2f, WorldType::Hub, true);
    rig.Step();
    EXPECT_TRUE(rig.mover->Enabled());
    EXPECT_FALSE(rig.hero->IsMove());
    rig.StepSeconds(0.3f);
    EXPECT_NEAR(glm::distance(rig.heroNode->Position(), spawn.Position()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(rig.heroNode->Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
}

TEST(PlayerController, ReleaseWithoutATargetOnlyResetsTheWalkBlend) {
    HeroTestRig rig;
    EXPECT_FALSE(rig.hero->CanShoot());
    rig.Push({0.0f, 1.0f});
    rig.StepSeconds(0.5f);
    EXPECT_GT(rig.animator->GetFloat(ParameterId("MoveBlendVertical")), 0.5f);
    rig.Release();
    // Read without another step: the release handler itself resets the blend.
    EXPECT_EQ(rig.animator->GetFloat(ParameterId("MoveBlendVertical")), 0.0f);
    EXPECT_EQ(rig.animator->TriggerCount(ParameterId("Attack")), 0);
}

TEST(PlayerController, TorchOnTheBackFollowsTheInventory) {
    HeroTestRig rig;
    engine::Node* spineTorch = rig.heroNode->Find("SpineTorch");
    ASSERT_NE(spineTorch, nullptr);
    EXPECT_FALSE(spineTorch->ActiveSelf());
    EXPECT_FALSE(rig.hero->TorchThrowObject()->ActiveSelf());
    // The player data has to be created before the inventory can be filled.
    rig.playerStorage.ConcretePlayerData.emplace();
    rig.playerStorage.ConcretePlayerData->PlayerInventory.AddResource(ResourceType::Torch, 1);
    // Inventory changes reach the node on the back through this call, so it follows both the
    // adding and the dropping.
    rig.hero->UpdatePlayerInventory();
    EXPECT_TRUE(spineTorch->ActiveSelf());
    rig.playerStorage.ConcretePlayerData->PlayerInventory.DropResource(ResourceType::Torch, 1);
    rig.hero->UpdatePlayerInventory();
    EXPECT_FALSE(spineTorch->ActiveSelf());
}

TEST(AnimationController, IdleVariantBlendsToTheToolInThreeTenths) {
    HeroTestRig rig;
    AnimationController& animation = *rig.hero->AnimationController();
    const int idle = ParameterId("Idle_Variant");
    animation.SetHeroIdle(AnimationController::IdleType::Torch);
    rig.StepSeconds(0.15f);
    // Taken halfway through the blend of 0.3 seconds, hence strictly between the two end values.
    const float halfway = rig.animator->GetFloat(idle);
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    animation.SetHeroIdle(AnimationController::IdleType::Weapon);  // starts from where it stands
    rig.Step();
    EXPECT_LT(rig.animator->GetFloat(idle), halfway);
    // Longer than a full blend, so the value has to arrive at exactly 0 and not merely come close.
    rig.StepSeconds(0.35f);
    EXPECT_EQ(rig.animator->GetFloat(idle), 0.0f);
}

}  // namespace
