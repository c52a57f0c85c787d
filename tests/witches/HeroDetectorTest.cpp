/*
 * Places the hero around a witch and checks how her detector reacts: it ignores him, shows a
 * warning badge, or starts an escape that ends with her alarmed. Distance, view angle and whether
 * she is walking decide the reaction, and a random draw picks between variants such as cowering or
 * throwing an object. Tests that need one variant reseed the scene's generator just before the
 * draw, after all setup that might use it. StandingWitch supplies the calm starting state, and
 * stepping the rig moves the routines through their timed stages. The last test drives the badge
 * by hand, with the detector switched off.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "witches/HeroDetector.h"
#include "witches/PlayerStats.h"
#include "witches/ThrowObjectControl.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchLocationState.h"
#include "witches/WitchTestRig.h"
#include "witches/WitcherStateBar.h"

namespace {

using witch_test::WitchTestRig;

// A calm witch standing on whole-number coordinates and facing +z, with the hero far away and on
// the floor at her height.
struct StandingWitch {
    WitchTestRig rig;
    Witch* witch = nullptr;
    glm::vec3 at{0.0f};

    StandingWitch() {
        witch = &rig.Place(ResourceType::Witch_Deer, rig.Centre());
        // EXPECT is used because fatal assertions do not work in a constructor; a failure here is
        // reported but does not stop the test.
        EXPECT_TRUE(rig.SettleStanding(*witch));
        witch->GetNode().SetPosition(rig.Centre() + glm::vec3(1.0f, 0.0f, 2.0f));
        // glm's constructor takes w first, so this is the identity rotation. It makes +z her
        // front, and offsets given to HeroAt can be read as front, behind and beside.
        witch->GetNode().SetRotation(glm::quat(1, 0, 0, 0));
        rig.Step(2);
        // Read after the steps, so that offsets start from where she really stands.
        at = witch->GetNode().Position();
        // The hero stands at her height, so that distances are exactly the offsets.
        rig.physics.floorHeight = at.y;
        EXPECT_FALSE(witch->IsDetected());
        EXPECT_EQ(witch->AgentSpeed(), 0.0f);
    }
    void HeroAt(glm::vec3 offset) { rig.hero->GetNode().SetPosition(at + offset); }
    HeroDetector& Detector() { return *witch->HeroDetector(); }
    WitcherStateBar& Badge() { return *witch->GetNode().Find("StateBar")->GetComponent<WitcherStateBar>(); }
};

bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// Noticed ends with her alarmed, Warned shows the badge without an escape, and Ignored leaves even
// the badge hidden.
enum class Seen { Noticed, Warned, Ignored };

struct WatchCase {
    const char* name;
    glm::vec3 offset;  // hero from the witch; she faces +z
    Seen expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

class WitchWatch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(WitchWatch, AStandingWitchNoticesWarnsOrIgnoresTheHero) {
    const WatchCase c = GetParam();
    StandingWitch s;
    s.HeroAt(c.offset);
    s.rig.Step();
    EXPECT_NEAR(s.Detector().Distance(), glm::length(c.offset), 1e-4f);
    switch (c.expected) {
        case Seen::Noticed:
            // With or without the cower (1.9 s) she ends alarmed and runs.
            s.rig.StepSeconds(2.0);
            EXPECT_TRUE(s.witch->IsDetected());
            break;
        case Seen::Warned:
            s.rig.StepSeconds(1.0);
            EXPECT_FALSE(s.witch->IsDetected());
            // One second is shorter than the cower, so a calm witch alone would prove little; this
            // shows that no escape has begun either.
            EXPECT_FALSE(s.Detector().EscapeRunning());
            EXPECT_TRUE(s.Badge().IsShown());
            EXPECT_EQ(s.Badge().CurrencyStateBarType(), StateBarType::Warrning);
            break;
        case Seen::Ignored:
            s.rig.StepSeconds(1.0);
            EXPECT_FALSE(s.witch->IsDetected());
            EXPECT_FALSE(s.Badge().IsShown());
            break;
    }
}

// Under 5 units he is noticed even from behind; from 5 to below 15 he is noticed in view and
// warned of otherwise; from 15 on he is ignored. The two diagonal cases are both about 9.2 units
// away, and only the angle separates them: atan(6/7) is 40.6 degrees, atan(7/6) is 49.4. The
// whole-number offsets let the cases at 5 and 15 hit those limits exactly.
INSTANTIATE_TEST_SUITE_P(
    Zones, WitchWatch,
    ::testing::Values(WatchCase{"FourBehindIsDanger", {0, 0, -4}, Seen::Noticed},
                      WatchCase{"TenBehindIsAWarning", {0, 0, -10}, Seen::Warned},
                      WatchCase{"TenInFrontIsSeen", {0, 0, 10}, Seen::Noticed},
                      WatchCase{"FortyDegreesOffIsSeen", {6, 0, 7}, Seen::Noticed},
                      WatchCase{"FiftyDegreesOffIsAWarning", {7, 0, 6}, Seen::Warned},
                      WatchCase{"ExactlyFifteenIsIgnored", {0, 0, -15}, Seen::Ignored},
                      WatchCase{"ExactlyFifteenInFrontIsIgnored", {0, 0, 15}, Seen::Ignored},
                      WatchCase{"ExactlyFiveBehindIsOnlyAWarning", {0, 0, -5}, Seen::Warned},
                      WatchCase{"FarAwayIsIgnored", {30, 0, 0}, Seen::Ignored}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return std::string(info.param.name); });

TEST(HeroDetector, TheViewAngleIsMeasuredFromHerFacing) {
    StandingWitch s;
    // Straight along +x while she faces +z, hence 90 degrees. At 14 units he is in range but out
    // of her view, so she has no cause to flee.
    s.HeroAt({14, 0, 0});
    s.rig.Step(2);
    EXPECT_NEAR(s.Detector().Angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(s.Detector().DirectionToHero(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

TEST(HeroDetector, AWalkingWitchNeverNoticesTheHero) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    WitcherStateBar& badge = *witch.GetNode().Find("StateBar")->GetComponent<WitcherStateBar>();
    rig.Step(5);
    int walkingFrames = 0;
    while (witch.AgentSpeed() > 0.0f && walkingFrames < 600) {
        // Right beside her, in front.
        rig.hero->GetNode().SetPosition(witch.GetNode().Position() + witch.GetNode().Forward() * 2.0f);
        rig.Step();
        // In the step in which she stops she may notice him at once, so that frame is left out of
        // the checks.
        if (witch.AgentSpeed() == 0.0f) break;
        ++walkingFrames;
        ASSERT_FALSE(witch.IsDetected()) << "frame " << walkingFrames;
        ASSERT_FALSE(badge.IsShown());
    }
    // Guards against passing without testing anything, had she hardly walked at all.
    EXPECT_GT(walkingFrames, 20);
}

TEST(HeroDetector, AnAlarmedWitchWithoutAPointWarnsButDoesNotFleeAgain) {
    StandingWitch s;
    // With the navigation area gone she has no point to run to, so she stays put although alarmed.
    s.rig.navigation.RemoveArea(LocationController::kNavigationArea);
    s.witch->SetDetected(true);
    s.HeroAt({0, 0, 10});  // in her view, but she is alarmed already
    s.rig.StepSeconds(0.5);
    EXPECT_TRUE(s.Badge().IsShown());
    EXPECT_EQ(s.Badge().CurrencyStateBarType(), StateBarType::Warrning);
    // 3 units is inside the danger zone, which would start an escape in a calm witch.
    s.HeroAt({0, 0, 3});
    s.rig.StepSeconds(0.5);
    EXPECT_FALSE(s.Detector().EscapeRunning()) << "nothing more happens within the danger zone";
    EXPECT_EQ(s.Badge().CurrencyStateBarType(), StateBarType::Warrning);
}

TEST(HeroDetector, ACoweringWitchShowsDangerAndBacksAwayFacingTheHero) {
    StandingWitch s;
    // Find the frame's draw: 0 means the cower.
    std::optional<std::uint32_t> fearSeed;
    for (std::uint32_t seed = 1; seed < 100 && !fearSeed; ++seed) {
        // A separate generator with the same seed gives the same first draw, so seeds can be tried
        // without touching the scene's own. The upper bound is exclusive: the draw is 0 or 1.
        engine::Random probe(seed);
        if (probe.Range(0, 2) == 0) fearSeed = seed;
    }
    ASSERT_TRUE(fearSeed);
    s.rig.scene.Rng().InitState(*fearSeed);
    // The watch draws inside the next routine step; nothing else draws before it.
    s.HeroAt({0, 0, -4});
    s.rig.Step();
    ASSERT_TRUE(s.Detector().EscapeRunning());
    EXPECT_EQ(s.Badge().CurrencyStateBarType(), StateBarType::Dangerous);
    EXPECT_TRUE(s.Badge().IsShown());
    EXPECT_EQ(s.witch->WitchAnimationController()->Animator()->TriggerCount(
                  s.witch->WitchAnimationController()->FearKey),
              1);
    // The cower takes 1.9 s. After one second she is still backing away and not alarmed; after two
    // it is over and she is.
    s.rig.StepSeconds(1.0);
    const glm::vec3 moved = s.witch->GetNode().Position() - s.at;
    // The hero stands at -z, so moving away from him means a growing z.
    EXPECT_GT(moved.z, 0.5f) << "backed away from the hero behind her";
    EXPECT_FALSE(s.witch->IsDetected());
    s.rig.StepSeconds(1.0);
    EXPECT_TRUE(s.witch->IsDetected());
    EXPECT_FALSE(s.Detector().EscapeRunning());
}

// The seed under which the next draw in 0..2 is (or is not) 0.
std::uint32_t SeedFor(bool zero) {
    // The loop has no upper limit and counts on both outcomes turning up among the seeds; 0 is one
    // of three possible values. The range must match the detector's own draw, or the seed found
    // could lead to the wrong branch.
    for (std::uint32_t seed = 1;; ++seed) {
        engine::Random probe(seed);
        if ((probe.Range(0, 3) == 0) == zero) return seed;
    }
}

TEST(HeroDetector, ABystanderWithoutHealthThrowsAndDazesTheHero) {
    StandingWitch s;
    // 20 units is beyond the 15 at which she reacts by herself, so the call to PlayWaitEscape()
    // below is what starts the escape.
    s.HeroAt({0, 0, 20});
    // Three points of damage leave her without health, which a throw requires; one point, as in
    // the next test, does not.
    s.witch->PlayerStats()->Damage(3);
    ASSERT_TRUE(s.Detector().CanThrowObject());
    // A draw other than 0 picks the throw, and 0 picks running off.
    s.rig.scene.Rng().InitState(SeedFor(false));
    s.Detector().PlayWaitEscape();
    EXPECT_EQ(s.witch->WitchAnimationController()->Animator()->TriggerCount(
                  s.witch->WitchAnimationController()->ThrowObjectKey),
              1);
    EXPECT_NEAR(glm::dot(s.witch->GetNode().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-3f) << "turned to him";
    // The throw is expected about 1.5 s in, so it is checked at 1.45 s and again at 1.55 s. By
    // 2.15 s the object has landed, and at 4.15 s she is past the 2.5 s she waits after throwing.
    s.rig.StepSeconds(1.45);
    EXPECT_FALSE(s.witch->ThrowObjectControl()->InFlight());
    s.rig.StepSeconds(0.1);
    EXPECT_TRUE(s.witch->ThrowObjectControl()->InFlight());
    EXPECT_FALSE(s.rig.hero->IsDizzed());
    s.rig.StepSeconds(0.6);
    EXPECT_FALSE(s.witch->ThrowObjectControl()->InFlight());
    EXPECT_TRUE(s.rig.hero->IsDizzed()) << "the hop landed";
    EXPECT_FALSE(s.witch->IsDetected());
    s.rig.StepSeconds(2.0);
    EXPECT_TRUE(s.witch->IsDetected()) << "2.5 s after the throw she runs";
    EXPECT_FALSE(s.Detector().EscapeRunning());
}

TEST(HeroDetector, ABystanderWithHealthLeftWaitsAndStaysCalm) {
    StandingWitch s;
    s.HeroAt({0, 0, 20});
    s.witch->PlayerStats()->Damage(1);
    EXPECT_FALSE(s.Detector().CanThrowObject());
    s.rig.scene.Rng().InitState(SeedFor(false));
    s.Detector().PlayWaitEscape();
    EXPECT_TRUE(s.Detector().EscapeRunning());
    s.rig.StepSeconds(1.6);
    EXPECT_FALSE(s.Detector().EscapeRunning());
    // Brings the total to 4.6 s, beyond the roughly 4 s at which a witch who had thrown would run.
    s.rig.StepSeconds(3.0);
    EXPECT_FALSE(s.witch->IsDetected());
    EXPECT_FALSE(s.rig.hero->IsDizzed());
    EXPECT_EQ(s.witch->WitchAnimationController()->Animator()->TriggerCount(
                  s.witch->WitchAnimationController()->ThrowObjectKey),
              0);
}

TEST(HeroDetector, AHookedWitchNeverThrows) {
    StandingWitch s;
    s.HeroAt({0, 0, 20});
    s.witch->PlayerStats()->Damage(3);
    // Health and distance are those of the throwing test, so the struck flag alone is what forbids
    // the throw.
    s.witch->SetStruck(true);
    EXPECT_FALSE(s.Detector().CanThrowObject());
}

TEST(HeroDetector, TheOtherDrawRunsOffInsteadOfThrowing) {
    StandingWitch s;
    s.HeroAt({0, 0, 20});
    s.witch->PlayerStats()->Damage(3);
    s.rig.scene.Rng().InitState(SeedFor(true));
    s.Detector().PlayWaitEscape();
    s.rig.StepSeconds(2.0);
    // Alarmed within 2 s, whereas the throwing branch would still have her calm at that point.
    EXPECT_TRUE(s.witch->IsDetected());
    EXPECT_FALSE(s.rig.hero->IsDizzed());
}

TEST(HeroDetector, AFastEscapeAlarmsAtOnceAndCutsAThrowShort) {
    StandingWitch s;
    s.HeroAt({0, 0, 20});
    s.witch->PlayerStats()->Damage(3);
    s.rig.scene.Rng().InitState(SeedFor(false));
    s.Detector().PlayWaitEscape();
    engine::Animator& animator = *s.witch->WitchAnimationController()->Animator();
    // Set to a non-zero value first, so that the reset to 0 by the fast escape can be seen.
    animator.SetFloat(s.witch->WitchAnimationController()->BlendRunVariantKey, 1.0f);
    s.Detector().PlayFastEscape();
    EXPECT_TRUE(s.witch->IsDetected());
    EXPECT_FALSE(s.Detector().EscapeRunning());
    EXPECT_EQ(animator.GetFloat(s.witch->WitchAnimationController()->BlendRunVariantKey), 0.0f) << "rebound";
    // The cancelled throw would have left at about 1.5 s and landed by 2.15 s, so 3 s is enough to
    // show that it does not happen.
    s.rig.StepSeconds(3.0);
    EXPECT_FALSE(s.rig.hero->IsDizzed()) << "the throw never came";
}

TEST(WitcherStateBar, ColoursChangeOnlyWhenTheTypeDoesAndHidingTurnsThemToTheWarning) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    WitcherStateBar& badge = *witch.GetNode().Find("StateBar")->GetComponent<WitcherStateBar>();
    // Left on, the detector would set the badge by itself while the rig steps.
    witch.HeroDetector()->SetEnabled(false);  // the badge is driven by hand here
    const PresetColor& danger = badge.presetColors[2];
    ASSERT_EQ(danger.StateBarType, StateBarType::Dangerous);
    badge.SetState(true, StateBarType::Dangerous);
    EXPECT_TRUE(badge.IsShown());
    // Outlasts the colour change, so the final colours can be compared.
    rig.StepSeconds(0.35);
    EXPECT_TRUE(Near(badge.stateImage->color, danger.FaceColor));
    EXPECT_TRUE(Near(badge.stateImageShadow->color, danger.ShadowColor));

    badge.SetState(false, StateBarType::Dangerous);
    EXPECT_FALSE(badge.IsShown());
    EXPECT_FALSE(rig.scene.Tweens().IsTweening(badge.stateImage)) << "same type, no colour change";

    // A hidden badge still takes on a new type and its colours.
    badge.SetState(false, StateBarType::Warrning);
    rig.StepSeconds(0.35);
    EXPECT_TRUE(Near(badge.stateImage->color, badge.presetColors[1].FaceColor));
    EXPECT_EQ(badge.CurrencyStateBarType(), StateBarType::Warrning);

    // This destroys the element that danger refers to, so danger must not be read after this line.
    // It relies on the danger preset being the last in the list.
    badge.presetColors.pop_back();  // no danger preset any more
    badge.SetState(true, StateBarType::Dangerous);
    EXPECT_TRUE(badge.IsShown());
    // Without a preset for the requested type the badge is shown all the same, but its type stays
    // at the warning set before.
    EXPECT_EQ(badge.CurrencyStateBarType(), StateBarType::Warrning) << "an unknown look keeps the old one";
}

}  // namespace
