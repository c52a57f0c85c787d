/*
 * Checks a floor zone that fires when the hero has stood still in it for the length of its timer.
 * The fixture wires trigger, zone, drawing and fill image together on one node tree, and a counter
 * on the zone's hook records each firing. Tests place the hero, let parts of the timer pass and
 * read fill, scale and counter in between. The waits rely on the timer being longer than 0.4 and
 * shorter than 0.55 seconds, so changing it means reworking them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../hero/HeroTestRig.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "hub/BarEventTrigger.h"
#include "hub/BarEventZoneCircle.h"

namespace {

// A receiver for the zone's hook; counting, rather than setting a flag, lets a test tell one
// firing from two.
struct FireCounter {
    int fired = 0;
    void OnFired() { ++fired; }
};

// The hero and one round zone of radius 1.2 at the origin. The hero is placed by hand (play is off, so
// the joystick only tells the zone whether the thumb moves), except where it walks.
struct FloorZoneFixture : ::testing::Test {
    static constexpr float kRadius = 1.2f;

    // Six units from the centre is well outside the radius of 1.2, so the zone has nobody in it
    // after SetUp.
    HeroTestRig rig{glm::vec3(-6.0f, 0.0f, 0.0f)};
    BarEventTrigger* trigger = nullptr;
    BarEventZoneCircle* zone = nullptr;
    engine::Node* drawing = nullptr;
    engine::Image* fill = nullptr;
    FireCounter counter;

    void SetUp() override {
        rig.registry.InGame = false;
        rig.scene.Instantiate([&](engine::Node& node) {
            auto& sphere = node.AddComponent<engine::SphereCollider>();
            sphere.SetTrigger(true);
            sphere.SetRadius(kRadius);
            trigger = &node.AddComponent<BarEventTrigger>();
            trigger->dependencyContainerSO = &rig.registry;
            trigger->sphereTrigger = &sphere;
            drawing = &node.CreateChild("Drawing");
            fill = &drawing->CreateChild("Fill").AddComponent<engine::Image>();
            // Starts empty because several tests compare the fill with exactly zero.
            fill->SetFillAmount(0.0f);
            zone = &node.AddComponent<BarEventZoneCircle>();
            zone->dependencyContainerSO = &rig.registry;
            zone->eventTrigger = trigger;
            zone->canvasContainer = drawing;
            zone->fillImage = fill;
        });
        // Joined before the first step, so no firing can go uncounted.
        zone->OnInteractedAction.Add(&counter, &FireCounter::OnFired);
        rig.Step();
    }

    // Runs one frame after the jump, so the trigger has had a chance to see the new position
    // before the test reads it.
    void PlaceHero(float x) {
        rig.heroNode->SetPosition({x, 0.0f, 0.0f});
        rig.Step();
    }
    // A small, brief thumb movement that does not move the hero (play is off).
    void Nudge() {
        // The thumb is down for one stepped frame. No step follows the release, so the zone sees
        // it lifted only in the test's next step.
        rig.Hold({5.0f, 5.0f});
        rig.Step();
        rig.Release();
    }
    float Scale() const { return drawing->LocalScale().x; }
};

TEST_F(FloorZoneFixture, WalkingAcrossFiresNothing) {
    rig.registry.InGame = true;
    float highestFill = 0.0f;
    rig.Push({1.0f, 0.0f});
    for (int frame = 0; frame < 150; ++frame) {
        rig.Step();
        // The peak is kept because the fill could rise and empty again during the crossing, which
        // a look at the end would miss.
        highestFill = std::max(highestFill, fill->FillAmount());
    }
    // From -6 to beyond 4 the hero must have passed through the zone at the origin; otherwise the
    // checks below would prove nothing.
    ASSERT_GT(rig.heroNode->Position().x, 4.0f) << "the hero crossed the zone";
    EXPECT_EQ(counter.fired, 0);
    EXPECT_EQ(highestFill, 0.0f);
    EXPECT_FALSE(trigger->PlayerInRadius());
}

TEST_F(FloorZoneFixture, StandingStillFiresOnceThenWaitsForAMove) {
    PlaceHero(0.0f);
    EXPECT_TRUE(trigger->PlayerInRadius());
    rig.StepSeconds(0.4f);
    EXPECT_EQ(counter.fired, 0);
    EXPECT_NEAR(Scale(), zone->interactScale, 1e-3f) << "grown while armed";
    // The fill is the share of the timer that has passed: with a timer of 0.5, for example, 0.4
    // seconds give 0.8. The tolerance leaves room for a frame or two.
    EXPECT_NEAR(fill->FillAmount(), 0.4f / zone->interactableTimer, 0.05f);
    // 0.4 + 0.15 = 0.55 seconds, just past the timer.
    rig.StepSeconds(0.15f);
    EXPECT_EQ(counter.fired, 1);
    rig.StepSeconds(2.0f);
    EXPECT_EQ(counter.fired, 1) << "standing on fires nothing more";
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f);
    EXPECT_EQ(fill->FillAmount(), 0.0f);

    Nudge();
    // Long enough for the drawing to grow back, too short for the timer to run out.
    rig.StepSeconds(0.35f);
    EXPECT_NEAR(Scale(), zone->interactScale, 1e-3f) << "a move re-arms the zone";
    rig.StepSeconds(0.2f);
    EXPECT_EQ(counter.fired, 2) << "a full stand-still after the move fires again";
}

TEST_F(FloorZoneFixture, MovingTheThumbRestartsTheCountdown) {
    PlaceHero(0.0f);
    rig.StepSeconds(0.4f);
    Nudge();
    EXPECT_EQ(fill->FillAmount(), 0.0f);
    // With the 0.4 seconds before the nudge this makes 0.8, more than the timer, so a count of
    // zero shows that the first part was thrown away.
    rig.StepSeconds(0.4f);
    EXPECT_EQ(counter.fired, 0);
    rig.StepSeconds(0.15f);
    EXPECT_EQ(counter.fired, 1);
}

TEST_F(FloorZoneFixture, BlockingFreezesTheCountdownWhereItStands) {
    PlaceHero(0.0f);
    rig.StepSeconds(0.25f);
    zone->BlockUsing = true;
    const float frozen = fill->FillAmount();
    // Makes sure a countdown was under way, since an empty fill would also stay unchanged.
    EXPECT_GT(frozen, 0.3f);
    Nudge();  // ignored too while blocked
    rig.StepSeconds(1.0f);
    EXPECT_EQ(fill->FillAmount(), frozen);
    EXPECT_EQ(counter.fired, 0);
    zone->BlockUsing = false;
    // Only unblocked time counts: 0.25 + 0.2 = 0.45 is still short, and the next 0.1 brings it to
    // 0.55. The blocked second adds nothing.
    rig.StepSeconds(0.2f);
    EXPECT_EQ(counter.fired, 0);
    rig.StepSeconds(0.1f);
    EXPECT_EQ(counter.fired, 1) << "the countdown went on from where it stood";
}

TEST_F(FloorZoneFixture, TheRimCountsAsInsideAndLeavingPulsesAgain) {
    zone->pulsation = true;
    PlaceHero(0.0f);
    // Outside the sphere but within radius + 0.4 of the centre.
    PlaceHero(kRadius + 0.38f);
    // The hero is 1.58 from the centre, and the rim reaches to 1.2 + 0.4 = 1.6.
    EXPECT_TRUE(trigger->PlayerInRadius());
    rig.StepSeconds(0.6f);
    EXPECT_EQ(counter.fired, 1);

    // At 1.7 the hero is past the rim's 1.6, so this counts as leaving.
    PlaceHero(kRadius + 0.5f);
    rig.Step();
    EXPECT_FALSE(trigger->PlayerInRadius());
    for (int frame = 0; frame < 90; ++frame) {
        rig.Step();
        // The pulse swings between full size and 1.2 times that; the small slack is for float
        // rounding.
        EXPECT_GE(Scale(), 1.0f - 1e-3f);
        EXPECT_LE(Scale(), 1.2f + 1e-3f);
    }
    // A drawing resting at scale 1 would pass the limits above, so the running tween is checked as
    // well.
    EXPECT_TRUE(rig.scene.Tweens().IsTweening(drawing)) << "pulsing while idle";

    // Coming back arms the zone again.
    PlaceHero(0.0f);
    rig.StepSeconds(0.55f);
    EXPECT_EQ(counter.fired, 2);
}

}  // namespace
