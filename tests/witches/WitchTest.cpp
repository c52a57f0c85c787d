/*
 * Checks a single witch through her public face: how damage reaches her health, popups and health
 * bar, how preparation resets her, how she walks to a point, and how she leaves play when caught.
 * A test builds a rig, places a witch, drives her with direct calls and frame steps, and then
 * reads her state back or compares what the hooks reported. Much of the state settles only over
 * frames, so the number of steps between a call and its check is part of what is tested.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "effects/HitPointController.h"
#include "effects/ParticleController.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "hero/BackpackPoint.h"
#include "hero/HeroBackpack.h"
#include "ui/InLevelContainer.h"
#include "witches/HealthBar.h"
#include "witches/PlayerStats.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchLocationState.h"
#include "witches/WitchTestRig.h"

namespace {

using witch_test::WitchTestRig;

// One row of the damage table. `hits` and `healthAfter` run in parallel, so they need the same
// length, and neither may be empty because the test reads the last health value.
struct DamageCase {
    std::vector<int> hits;
    std::vector<int> healthAfter;
    int killedAfterHit;  // 1-based; 0: never
};

// Named by its hits, as in "Hits1And1And1".
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << "Hits";
    // Joins the hits with "And" to keep the name to letters and digits, which GoogleTest requires
    // of parameter names. The hits {2, 2} give "Hits2And2".
    for (std::size_t i = 0; i < c.hits.size(); ++i)
        *os << (i > 0 ? "And" : "") << c.hits[i];
}

class WitchDamage : public ::testing::TestWithParam<DamageCase> {};

// Applies the hits one by one without stepping the scene, so health, popup and hook counts are
// checked as direct results of `Damage`. Only the bar needs frames, and it is read once at the
// end.
TEST_P(WitchDamage, HealthFallsByEachHitStopsAtZeroAndShowsTheFullDamage) {
    const DamageCase c = GetParam();
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    PlayerStats& stats = *witch.PlayerStats();
    ASSERT_EQ(stats.Health(), 3);
    std::vector<int> shown;
    // The hook is shared by all witches rather than owned by `stats`; `&shown` is the key of this
    // registration.
    HitPointController::PlayHitPointAction.AddListener(
        &shown,
        [&](glm::vec3, int amount, engine::Color, const engine::Sprite*, float) { shown.push_back(amount); });
    int killed = 0, damaged = 0;
    stats.OnKilledAction.AddListener(&killed, [&] { ++killed; });
    stats.OnDamagedAction.AddListener(&damaged, [&] { ++damaged; });
    int killedAt = 0;
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        stats.Damage(c.hits[i]);
        EXPECT_EQ(stats.Health(), c.healthAfter[i]) << "after hit " << i + 1;
        // The popup carries the whole hit with a minus sign, not the health really lost: a hit of
        // 5 on 3 health shows -5 while health stops at 0.
        EXPECT_EQ(shown.back(), -c.hits[i]);
        // `killed` stays 1 after the kill, so the second condition keeps the number of the first
        // hit that saw it. For {2, 2} health goes 3, 1, 0 and `killedAt` becomes 2.
        if (killed == 1 && killedAt == 0) killedAt = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(killedAt, c.killedAfterHit);
    // With {1, 1, 1} this is two wounds and one kill, 3 in all. A killing hit that also raised the
    // wound hook would make it 4.
    EXPECT_EQ(killed + damaged, static_cast<int>(c.hits.size())) << "each hit is either a wound or the kill";
    // The bar slides in 0.2 s; its fill takes the gradient's colour 0.2 s after the last change.
    rig.StepSeconds(0.5);
    const HealthBar& bar = *witch.GetNode().Find("HealthBar")->GetComponent<HealthBar>();
    EXPECT_FLOAT_EQ(bar.healthSlider->Value(), static_cast<float>(c.healthAfter.back()));
    EXPECT_FLOAT_EQ(bar.healthSlider->MaxValue(), 3.0f);
    // The gradient is read at the share of health left: after a single hit of 1 that is 2 / 3,
    // after a kill 0.
    const engine::Color expected = bar.healthGradient.Evaluate(c.healthAfter.back() / 3.0f);
    EXPECT_NEAR(bar.healthSliderFill->color.r, expected.r, 1e-3f);
    EXPECT_NEAR(bar.healthSliderFill->color.g, expected.g, 1e-3f);
    EXPECT_NEAR(bar.healthSliderFill->color.b, expected.b, 1e-3f);
}

// The rows cover a death in small steps, one hit larger than the whole health, a last hit larger
// than what is left (1 health, hit of 2), and a witch who survives.
INSTANTIATE_TEST_SUITE_P(Hits, WitchDamage,
                         ::testing::Values(DamageCase{{1, 1, 1}, {2, 1, 0}, 3}, DamageCase{{5}, {0}, 1},
                                           DamageCase{{2, 2}, {1, 0}, 2}, DamageCase{{1}, {2}, 0}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// Brings a witch into the worst state first: killed, struck, without collision, alarmed and
// destructed. No frame is stepped before the new preparation, so it must also cope with a
// destruction that has only just begun.
TEST(Witch, PreparingAHookedDestructedWitchStartsHerAfresh) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Wolf, rig.Centre());
    witch.PlayerStats()->Damage(3);
    witch.SetStruck(true);
    witch.SetActiveCollision(false);
    witch.SetDetected(true);
    witch.DestructWitch(nullptr);
    ASSERT_TRUE(witch.IsDestructed());
    // Kept only to compare addresses: the preparation has to install another state machine, not
    // rewind this one.
    const StateMachine* oldMachine = witch.WitchStateMachine();

    witch.PrepareToLevel();
    EXPECT_FALSE(witch.IsStruck());
    EXPECT_FALSE(witch.IsDestructed());
    EXPECT_TRUE(witch.IsDetected()) << "the alarm is not reset by a preparation";
    EXPECT_EQ(witch.PlayerStats()->Health(), 3);
    EXPECT_TRUE(witch.CapsuleCollider()->Enabled());
    EXPECT_TRUE(witch.Agent()->Enabled());
    EXPECT_NE(witch.WitchStateMachine(), oldMachine);
    EXPECT_EQ(witch.WitchStateMachine()->CurrentState, witch.WitchLocationState());
    EXPECT_FALSE(witch.TutorialArrow()->ActiveSelf()) << "no arrow outside the tutorial";
}

// The rig takes the world of the first level for both the saved record and the built level, so
// this one field puts the whole scene in the tutorial.
TEST(Witch, TheTutorialArrowShowsOnlyInTheTutorialLocation) {
    witch_test::TestLevel tutorial;
    tutorial.world = WorldType::Tutorial;
    WitchTestRig rig({tutorial});
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    EXPECT_TRUE(witch.TutorialArrow()->ActiveSelf());
}

TEST(Witch, AWitchWalksToHerPointStopsThereCalmAndStays) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    // Copied before any step, because arrival sets the target back to the zero vector, which
    // stands for "no target".
    const glm::vec3 target = witch.WitchLocationState()->LocationPosTarget();
    ASSERT_NE(target, glm::vec3(0.0f));
    witch.SetDetected(true);
    // Ten frames give the agent time to pick up speed and the animator's blend time to pass 0.5.
    rig.Step(10);
    EXPECT_GT(witch.AgentSpeed(), 0.0f);
    const engine::Animator& animator = *witch.WitchAnimationController()->Animator();
    EXPECT_GT(animator.GetFloat(witch.WitchAnimationController()->BlendMoveKey), 0.5f) << "running shows";

    ASSERT_TRUE(rig.SettleStanding(witch));
    EXPECT_LE(glm::distance(witch.GetNode().Position(), target), WitchLocationState::kArriveDistance + 0.05f);
    EXPECT_FALSE(witch.IsDetected()) << "arriving calms her";
    const glm::vec3 stand = witch.GetNode().Position();
    // Two idle seconds show that a calm witch picks no new point: her position, target and blend
    // value all stay at rest.
    rig.StepSeconds(2.0);
    EXPECT_LT(glm::distance(witch.GetNode().Position(), stand), 1e-3f);
    EXPECT_EQ(witch.WitchLocationState()->LocationPosTarget(), glm::vec3(0.0f));
    EXPECT_EQ(animator.GetFloat(witch.WitchAnimationController()->BlendMoveKey), 0.0f);
}

// Lets the witch finish her first walk, then takes the navigation area away, so the alarm finds no
// point to run to. She must stay alarmed with a zero target and no speed, and choose a point
// within three frames once the area is back.
TEST(Witch, AnAlarmedWitchWithoutAPointStandsAndKeepsTrying) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    ASSERT_TRUE(rig.SettleStanding(witch));
    rig.navigation.RemoveArea(LocationController::kNavigationArea);
    witch.SetDetected(true);
    rig.StepSeconds(1.0);
    EXPECT_EQ(witch.WitchLocationState()->LocationPosTarget(), glm::vec3(0.0f));
    EXPECT_EQ(witch.AgentSpeed(), 0.0f);
    EXPECT_TRUE(witch.IsDetected());

    // Rebuilt from the loaded level's own geometry, so the floor is the same as before the
    // removal.
    ASSERT_TRUE(rig.navigation.BuildArea(LocationController::kNavigationArea,
                                         rig.locations->CurrencyLevel()->WorldNavigationGeometry()));
    rig.Step(3);
    EXPECT_NE(witch.WitchLocationState()->LocationPosTarget(), glm::vec3(0.0f)) << "tried again";
}

TEST(Witch, AHookedWitchHoldsStill) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    rig.Step(10);
    ASSERT_GT(witch.AgentSpeed(), 0.0f);
    witch.SetStruck(true);
    rig.Step(30);
    // Read while the agent is still enabled, so the stop comes from being struck and not from the
    // agent being switched off below.
    EXPECT_EQ(witch.AgentSpeed(), 0.0f);
    witch.SetActiveCollision(false);
    EXPECT_FALSE(witch.CapsuleCollider()->Enabled());
    EXPECT_FALSE(witch.Agent()->Enabled());
    const glm::vec3 before = witch.Agent()->Destination();
    // With the agent disabled, both calls must leave the old destination as it was.
    witch.SetDestinationAgent(rig.Centre() + glm::vec3(5, 0, 5), 0.0f, -1.0f, -1.0f);
    witch.ResetDestinationAgent();
    EXPECT_EQ(witch.Agent()->Destination(), before) << "ignored without an agent";
}

TEST(Witch, DestinationsTakeTheBaseSpeedAndTurningUnlessAsked) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Demon, rig.Centre());
    rig.Step(2);
    // The arguments after the destination are stopping distance, speed and turning speed. A -1
    // selects the witch's base value, while 0 is a real value, as the second call shows with a
    // turning speed of 0.
    witch.SetDestinationAgent(rig.Centre() + glm::vec3(6, 0, 0), 0.5f, -1.0f, -1.0f);
    EXPECT_EQ(witch.Agent()->speed, witch.baseSpeed);
    EXPECT_EQ(witch.Agent()->angularSpeed, witch.baseAngularSpeed);
    EXPECT_EQ(witch.Agent()->stoppingDistance, 0.5f);
    witch.SetDestinationAgent(rig.Centre() + glm::vec3(-6, 0, 0), 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(witch.Agent()->speed, 1.0f);
    EXPECT_EQ(witch.Agent()->angularSpeed, 0.0f);
}

TEST(Witch, TheRunVariantIsOnlyEverZeroOrOne) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Wizard, rig.Centre());
    WitchAnimationController& animation = *witch.WitchAnimationController();
    std::set<float> seen;
    // Comparing the whole set fails both on a value other than 0 and 1 and on one that never turns
    // up. With an even draw, 200 tries would practically never miss either.
    for (int i = 0; i < 200; ++i) {
        animation.SetRandomRunAnimation();
        seen.insert(animation.Animator()->GetFloat(animation.BlendRunVariantKey));
    }
    EXPECT_EQ(seen, (std::set<float>{0.0f, 1.0f}));
}

// Follows one catch from start to end: particles at once, then the shake, the saved count, the
// caller's callback, the counter hook and the flight to the hero. The second witch stays in play,
// so the counter update does not find the level empty.
TEST(Witch, ACaughtWitchShakesFliesIntoTheBackpackAndIsParked) {
    WitchTestRig rig;
    rig.Record().RemainingWitches = 2;
    Witch& caught = rig.Place(ResourceType::Witch_Wolf, rig.Centre());
    rig.Place(ResourceType::Witch_Deer, rig.Centre() + glm::vec3(4, 0, 0));
    rig.Step();

    std::vector<glm::vec3> particles;
    ParticleController::PlayParticleAction.AddListener(&particles, [&](glm::vec3 p, ParticleType type) {
        EXPECT_EQ(type, ParticleType::WitchDestruct);
        particles.push_back(p);
    });
    int flights = 0;
    // This listener only watches: it leaves the completion function it receives uncalled, so the
    // landing checked at the end is not its doing.
    ResourcePoolController::PlayResourceMoveAction.AddListener(
        &flights,
        [&](glm::vec3, engine::Node* target, ResourceType type, std::function<void()>, bool scaleEnd) {
            ++flights;
            EXPECT_EQ(type, ResourceType::Witch_Wolf);
            EXPECT_EQ(target, &rig.hero->Backpack()->GetUpPoint()->GetNode());
            EXPECT_FALSE(scaleEnd);
        });
    std::vector<std::string> order;
    InLevelContainer::UpdateWitcherCounterAction.AddListener(&order, [&] { order.push_back("counter"); });
    int callbacks = 0;
    auto completed = [&](Witch& w) {
        EXPECT_EQ(&w, &caught);
        EXPECT_EQ(rig.Record().RemainingWitches, 1) << "saved before the callback";
        order.push_back("callback");
        ++callbacks;
    };
    // The slot is reserved before the catch, as the landing uses up a reservation;
    // `CountInProgress` must be back at 0 afterwards.
    rig.hero->Backpack()->ReserveResourceSlot();
    const glm::vec3 at = caught.GetNode().Position();
    caught.DestructWitch(completed);
    // The repeat must add nothing: one particle burst, one flight, one callback, and a remaining
    // count of 1 rather than 0.
    caught.DestructWitch(completed);  // runs once
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_LT(glm::distance(particles[0], at + glm::vec3(0, 0.15f, 0)), 1e-4f);

    // The two spans bracket the end of the shake: still visible at 0.25 s, gone by about 0.35 s.
    rig.StepSeconds(0.25);
    EXPECT_TRUE(caught.GetNode().ActiveSelf()) << "still shaking";
    EXPECT_EQ(flights, 0);
    rig.StepSeconds(0.1);
    EXPECT_FALSE(caught.GetNode().ActiveSelf());
    EXPECT_EQ(flights, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "counter"}));
    EXPECT_EQ(rig.Record().RemainingWitches, 1);
    EXPECT_NEAR(caught.GetNode().LocalScale().x, 1.0f, 1e-4f) << "the shake ends on the rest scale";

    rig.StepSeconds(10.0);  // the hero stands 60 units away
    const PlayerInventory& inventory = rig.assets.playerStorage.ConcretePlayerData->PlayerInventory;
    EXPECT_EQ(inventory.GetResourceCount(ResourceType::Witch_Wolf), 1) << "landed in the backpack";
    EXPECT_EQ(rig.hero->Backpack()->CountInProgress(), 0);
    EXPECT_FALSE(caught.IsStruck());
}

}  // namespace
