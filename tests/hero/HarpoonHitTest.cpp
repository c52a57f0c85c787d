/*
 * Checks what a harpoon hit does to the aimed witch, to those around her and to the backpack.
 * Damage goes to the detector's current target, whichever witch body the tip entered, and a target
 * brought to zero is hooked unless the shot already holds another. Some tests set the target and
 * call OnTriggerEnter by hand to isolate that decision. Others fly a real shot, stepping the rig
 * until the rope turns back or the shot ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "HarpoonRig.h"
#include "effects/ParticleController.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

// Either sign of a reaction counts: fast flight, or an escape already running.
bool Alarmed(const Witch& witch) {
    return witch.IsDetected() || witch.HeroDetector()->EscapeRunning();
}

}  // namespace

TEST(HarpoonHit, DamageHooksOnlyAWitchBroughtToZero) {
    struct Case {
        int health, damage;
        bool anotherAlreadyHooked;
        int healthAfter;
        bool hooked;
    };
    const Case cases[] = {
        {1, 1, false, 0, true},   // 1 -> 0 hooks
        {3, 1, false, 2, false},  // 3 -> 2 flees fast, the rope comes back empty
        {5, 10, false, 0, true},  // health stops at 0
        {1, 1, true, 0, false},   // one witch per shot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << " damage " << c.damage);
        HuntRig rig;
        Witch& target = rig.AddWitch({0, 0, 4}, c.health);
        // Puts a second witch on the hook beforehand. The target's health still falls to 0, but
        // she is not struck, keeps her collision and flees.
        if (c.anotherAlreadyHooked) rig.harpoon->HarpoonTrigger()->ChangeTarget(rig.AddWitch({3, 0, 3}, 1));
        rig.harpoon->Damage = c.damage;
        // The trigger damages whatever the detector holds, so without this line the entry below
        // would do nothing.
        rig.detector->SetWitchTarget(&target);
        rig.harpoon->HarpoonTrigger()->OnTriggerEnter(*target.CapsuleCollider());

        EXPECT_EQ(target.PlayerStats()->Health(), c.healthAfter);
        // The hooked node and the hooked witch are held separately and must agree.
        EXPECT_EQ(rig.harpoon->HarpoonTrigger()->TargetTransform() == &target.GetNode(), c.hooked);
        EXPECT_EQ(rig.harpoon->HarpoonTrigger()->TargetWitch() == &target, c.hooked);
        EXPECT_EQ(target.IsStruck(), c.hooked);
        EXPECT_EQ(target.CapsuleCollider()->Enabled(), !c.hooked) << "a hooked witch loses her collision";
        EXPECT_EQ(target.IsDetected(), !c.hooked) << "a witch not hooked flees fast";
    }
}

TEST(HarpoonHit, AnyWitchBodyHitsTheTargetAndAlarmsTheOthersNearby) {
    HuntRig rig;
    Witch& target = rig.AddWitch({0, 0, 4}, 1);
    Witch& touched = rig.AddWitch({1, 0, 6}, 5);
    Witch& near = rig.AddWitch({0, 0, 13.9f}, 5);  // 9.9 from the target
    // The alarm is measured from the target. This witch is only about 8.2 from the touched one, so
    // a radius of 10 around the touched body would wrongly include her.
    Witch& far = rig.AddWitch({0, 0, 14.1f}, 5);   // 10.1 from the target
    rig.detector->SetWitchTarget(&target);
    std::vector<glm::vec3> effects;
    ParticleController::PlayParticleAction.AddListener(&effects, [&](glm::vec3 at, ParticleType type) {
        EXPECT_EQ(type, ParticleType::WitchHit);
        effects.push_back(at);
    });
    rig.harpoon->HarpoonTrigger()->OnTriggerEnter(*touched.CapsuleCollider());
    // Removed before the ASSERT below, which could leave the test while the listener still refers
    // to a local vector.
    ParticleController::PlayParticleAction.RemoveListener(&effects);

    EXPECT_EQ(touched.PlayerStats()->Health(), 5) << "the touched body is not the one damaged";
    EXPECT_EQ(target.PlayerStats()->Health(), 0);
    EXPECT_EQ(rig.harpoon->HarpoonTrigger()->TargetWitch(), &target);
    ASSERT_EQ(effects.size(), 1u);
    // The effect plays 2.5 above the target's position, not at the touched body.
    EXPECT_NEAR(glm::distance(effects[0], glm::vec3(0, 2.5f, 4)), 0.0f, 1e-5f);
    EXPECT_TRUE(Alarmed(touched));
    EXPECT_TRUE(Alarmed(near));
    EXPECT_FALSE(Alarmed(far));
    EXPECT_FALSE(Alarmed(target)) << "the target itself is hooked, not alarmed";
}

TEST(HarpoonHit, NothingHappensWithoutATargetOrOnceTheRopeReturns) {
    HuntRig rig;
    Witch& witch = rig.AddWitch({0, 0, 4}, 3);
    HarpoonTrigger& tip = *rig.harpoon->HarpoonTrigger();
    tip.OnTriggerEnter(*witch.CapsuleCollider());
    EXPECT_EQ(witch.PlayerStats()->Health(), 3) << "no target";

    rig.detector->SetWitchTarget(&witch);
    // A body that is not a witch.
    engine::Node& rock = rig.scene.CreateNode("Rock");
    auto& stone = rock.AddComponent<engine::CapsuleCollider>();
    tip.OnTriggerEnter(stone);
    EXPECT_EQ(witch.PlayerStats()->Health(), 3) << "not tagged as a witch";

    // Move the witch out of the rope's way and play a shot until it returns.
    witch.GetNode().SetPosition({20, 0, 0});
    rig.detector->SetWitchTarget(&witch);
    rig.harpoon->RopeShoot();
    // CanReturn turning true marks the end of the way out, after which an entry must not cost
    // health.
    while (!rig.harpoon->CanReturn())
        rig.Step();
    tip.OnTriggerEnter(*witch.CapsuleCollider());
    EXPECT_EQ(witch.PlayerStats()->Health(), 3) << "hits count only on the way out";
}

TEST(HarpoonHit, ATapCatchesAWitchIntoTheBackpack) {
    HuntRig rig;
    Witch& witch = rig.AddWitch({0, 0, 4}, 1);
    // Lets the detector find the witch by itself instead of being told.
    rig.Step(2);
    ASSERT_EQ(rig.detector->CurrencyWitchTarget(), &witch);
    rig.Tap();
    rig.StepSeconds(0.35f);
    ASSERT_TRUE(rig.harpoon->IsPlaying()) << "the shot starts after the 0.3 s throw";
    const glm::vec3 heroAt = rig.heroNode->Position();
    while (rig.harpoon->IsPlaying()) {
        rig.Step();
        // Asked again because the step may just have ended the shot, and from then on the hero is
        // free to move.
        if (rig.harpoon->IsPlaying()) {
            ASSERT_EQ(rig.heroNode->Position(), heroAt) << "the hero stands while the shot plays";
        }
    }

    EXPECT_LT(glm::distance(witch.GetNode().Position(), rig.heroNode->Find("Hand")->Position()), 2.5f)
        << "dragged back with the tip";
    EXPECT_EQ(rig.backpack->CountInProgress(), 1) << "a slot is reserved while she flies";
    EXPECT_TRUE(witch.IsDestructed());
    // The count is 1 both now and after landing: first the reservation makes it up, then the
    // carried deer.
    EXPECT_EQ(rig.backpack->Count(), 1);

    rig.StepSeconds(2.0f);
    EXPECT_EQ(rig.backpack->CountInProgress(), 0);
    EXPECT_EQ(rig.Carried(ResourceType::Witch_Deer), 1);
    EXPECT_EQ(rig.backpack->Count(), 1);
    EXPECT_FALSE(witch.GetNode().ActiveSelf()) << "parked for reuse";
}

TEST(HarpoonHit, TwoBodiesInOneFlightDamageTheTargetTwice) {
    struct Case {
        int health;
        bool hooked;
        int healthAfter;
    };
    // Health 1: the first entry hooks, the second makes her flee fast as well. Health 3: two hits.
    const Case cases[] = {{1, true, 0}, {3, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health);
        HuntRig rig;
        Witch& target = rig.AddWitch({0, 0, 2.5f}, c.health);
        // Stands behind the target, 0.4 off the line of flight. With a body radius of 0.5 she
        // still covers that line, so the tip enters both bodies. Her own health plays no part.
        rig.AddWitch({0.4f, 0, 4.5f}, 10);
        rig.harpoon->Damage = 1;
        rig.Step(2);
        ASSERT_EQ(rig.detector->CurrencyWitchTarget(), &target);
        rig.harpoon->RopeShoot();
        while (!rig.harpoon->CanReturn())
            rig.Step();
        // Both entries cost the target 1: health 3 goes to 2 and then 1, while health 1 stops at
        // 0.
        EXPECT_EQ(target.PlayerStats()->Health(), c.healthAfter);
        EXPECT_EQ(rig.harpoon->HarpoonTrigger()->TargetTransform() == &target.GetNode(), c.hooked);
        EXPECT_TRUE(target.IsDetected()) << "the entry that did not hook made her flee fast";
    }
}
