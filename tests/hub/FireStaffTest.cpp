/*
 * Runs the hub's fire staff in a small scene and checks hiring, posts, avoidance priorities, torch
 * fetching and the claims members hold on pillars. A test sets a staff level or raises the event
 * that leads to hiring, steps frames by hand, then reads state back from the members, the pillars
 * and the captured logs. Order matters in the walking tests: a pillar loaded before the hire is
 * there when a member first looks, while one loaded after the torch is in hand starts the walk at
 * a known moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"

#include "hub/BarEventZone.h"
#include "hub/FireRig.h"
#include "hub/HorizontalGrid.h"
#include "support/LogCapture.h"

namespace {

using hub_test::FireRig;

// GoogleTest builds a new fixture for each test, so hires, claims and changed balancing values
// never carry over through the rig.
struct StaffFixture : ::testing::Test {
    FireRig rig;
    FloatingLog floating;

    // Compares state objects by address, so the expected state has to come from the same person.
    static bool In(const FirePersonal& person, const State* state) {
        return person.StateMachine()->CurrentState == state;
    }
    // Follows the member's grid point without a null check, so call it only for a member that
    // holds a post.
    glm::vec3 PostOf(const FirePersonal& person) { return person.GridPoint()->PointTransform->Position(); }
    // Every member ever made (hired or in the pool).
    std::vector<int> Priorities() {
        std::vector<int> priorities;
        for (const FirePersonal* person : rig.staff->FirePersonals())
            priorities.push_back(person->PriorityAgent());
        return priorities;
    }
    // Takes a copy because sorting reorders it. Sorting puts equal values side by side: {3, 1, 3}
    // becomes {1, 3, 3}, the pair of 3s is found and the result is false. An empty list counts as
    // all different.
    static bool AllDifferent(std::vector<int> values) {
        std::sort(values.begin(), values.end());
        return std::adjacent_find(values.begin(), values.end()) == values.end();
    }
};

TEST_F(StaffFixture, TwoAreHiredAtLoadOnTheirOwnPostsAndAThirdOnUpgradeLeavesThemBe) {
    EXPECT_EQ(rig.staff->Count(), 0);
    // Sets the property to level 3, one above the staff count, and raises the player-loaded event,
    // so the hire has to come from the controller's own listener.
    rig.HireAtLoad(2);
    std::vector<FirePersonal*> first = rig.Hired();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0]->GridPoint(), first[1]->GridPoint());
    for (const FirePersonal* person : first) {
        EXPECT_TRUE(person->GridPoint()->IsBusy);
        // No frame has been stepped since the hire, so a member must be placed on its post at once
        // instead of walking there.
        EXPECT_LT(FireRig::Flat(person->GetNode().Position(), PostOf(*person)), 0.05f);
        EXPECT_NEAR(person->GetNode().EulerAngles().y, 180.0f, 0.5f);
        EXPECT_FALSE(person->TorchInHand());
        EXPECT_TRUE(In(*person, person->BaseState()));
    }
    // Copied by value so they can be compared exactly later; no frame runs in between, so even a
    // tiny shift would come from the second hire.
    const glm::vec3 firstAt = first[0]->GetNode().Position();
    const glm::vec3 secondAt = first[1]->GetNode().Position();

    rig.HireOnUpgrade(3);
    std::vector<FirePersonal*> now = rig.Hired();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(rig.staff->horizontalGrid->Count(), 3);
    EXPECT_EQ(first[0]->GetNode().Position(), firstAt);
    EXPECT_EQ(first[1]->GetNode().Position(), secondAt);
    const std::set<const GridPoint*> posts{now[0]->GridPoint(), now[1]->GridPoint(), now[2]->GridPoint()};
    EXPECT_EQ(posts.size(), 3u);

    // Another property's upgrade, or a value that is not higher, hires nobody and dismisses nobody.
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Raise(PlayerPropertyType::CapacityBag);
    // Right property, lower value: this asks for level 2 after level 4, and the three hired
    // members must stay.
    rig.HireOnUpgrade(1);
    EXPECT_EQ(rig.staff->Count(), 3);
}

TEST_F(StaffFixture, MembersGetDifferentPrioritiesUntilTheListRunsOutThenShareWithOneWarning) {
    LogCapture log;
    const std::vector<int> list = rig.staff->priorityList;
    // The pool made its members when it was created; make more up to the list's length.
    while (rig.staff->FirePersonals().size() < list.size())
        rig.staff->CreateFirePersona();
    std::vector<int> given = Priorities();
    EXPECT_TRUE(AllDifferent(given));
    // Members need not receive priorities in list order, so they are sorted first. The equality
    // below therefore also relies on priorityList being ascending and on the pool not starting out
    // larger than the list.
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, list) << "every priority is handed out once";
    EXPECT_EQ(log.Count("avoidance priorities"), 0);

    // Two members past the end of the list: the first brings the warning, the second shows that it
    // is not repeated.
    rig.staff->CreateFirePersona();
    rig.staff->CreateFirePersona();
    const std::vector<int> all = Priorities();
    for (int priority : all)
        EXPECT_NE(std::find(list.begin(), list.end(), priority), list.end());
    EXPECT_EQ(log.Count("avoidance priorities"), 1) << "said once";
}

TEST_F(StaffFixture, MoreStaffThanPostsHiresOnePerPostAndSaysSoOnce) {
    LogCapture log;
    const int posts = rig.staff->horizontalGrid->Size();
    PlayerPropertySet* set = nullptr;
    for (PlayerPropertySet& candidate : rig.Balancing().playerPropertySets) {
        // The loop variable is a reference, so the pointer reaches the rig's own balancing set and
        // stays valid after the loop.
        if (candidate.PlayerPropertyType == PlayerPropertyType::FirePerson) set = &candidate;
    }
    ASSERT_NE(set, nullptr);
    // A flat curve gives the same value at every level from 1 to 10. With 4 posts it would be 7.5,
    // which exceeds the posts whichever way it is rounded.
    set->BalanceCurve = engine::Curve::Linear({{1.0f, posts + 3.5f}, {10.0f, posts + 3.5f}});
    rig.staff->LoadPersons();
    EXPECT_EQ(rig.staff->Count(), posts);
    EXPECT_EQ(rig.staff->horizontalGrid->Count(), posts);
    EXPECT_EQ(log.Count("posts"), 1);
    EXPECT_TRUE(AllDifferent(Priorities()));

    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Raise(PlayerPropertyType::FirePerson);
    EXPECT_EQ(rig.staff->Count(), posts);
    EXPECT_EQ(log.Count("posts"), 1);
    EXPECT_EQ(rig.staff->FirePersonals().size(), static_cast<std::size_t>(posts))
        << "no member without a post";
    rig.StepSeconds(2.0);  // and they go about their work
}

TEST_F(StaffFixture, AMemberFetchesATorchAndWaitsAtItsPostWhileNoPillarCanBeLit) {
    rig.Hire(1);
    FirePersonal& person = *rig.Hired().front();
    ASSERT_TRUE(rig.RunUntil([&] { return person.TorchInHand(); }, 10.0))
        << "it never reached the torch place";
    // RunUntil tests its condition before each step, so the member is still where it stood when
    // the torch appeared in its hand.
    EXPECT_LT(FireRig::Flat(person.GetNode().Position(), rig.torchPlace->TorchPlaceForMinions()),
              FirePersonalBaseState::kTorchReach);
    const engine::Animator& animator = *person.AnimationController->Animator;
    EXPECT_FLOAT_EQ(animator.GetFloat(person.AnimationController->FireInHandKey), 1.0f);
    ASSERT_TRUE(rig.RunUntil(
        [&] { return FireRig::Flat(person.GetNode().Position(), PostOf(person)) < 0.1f; }, 10.0));
    // The wait above ends within 0.1 of the post; this second leaves time to settle and turn to
    // 180 degrees.
    rig.StepSeconds(1.0);
    EXPECT_NEAR(person.GetNode().EulerAngles().y, 180.0f, 1.0f);
    EXPECT_TRUE(In(person, person.BaseState()));
    EXPECT_EQ(rig.Torches(), 0) << "staff use no torch of the hero's";
}

TEST_F(StaffFixture, OneMemberTakesTheFirstPillarOfTheListNotTheNearest) {
    FireRig::Fire& first = rig.AddFire(0, {6.0f, 0.0f, 6.0f});
    FireRig::Fire& second = rig.AddFire(1, {-6.0f, 0.0f, -2.0f});
    rig.Load(first);
    rig.Load(second);
    // Hired after both pillars are loaded, so the member has a real choice when it looks for a
    // target.
    rig.Hire(1);
    FirePersonal& person = *rig.Hired().front();
    ASSERT_TRUE(rig.RunUntil([&] { return person.TargetBurningPillar() != nullptr; }, 10.0));
    EXPECT_EQ(person.TargetBurningPillar(), first.pillar);
    EXPECT_EQ(first.pillar->TargetFirePersonal(), &person);
    EXPECT_EQ(second.pillar->TargetFirePersonal(), nullptr);

    ASSERT_TRUE(rig.RunUntil([&] { return first.pillar->IsBurning(); }, 15.0));
    EXPECT_FALSE(second.pillar->IsBurning());
    EXPECT_EQ(first.pillar->TargetFirePersonal(), nullptr) << "the claim ends with the throw";
    // Reaching the end of the list means that no "-1" text was shown.
    EXPECT_EQ(floating.shown.end(), std::find_if(floating.shown.begin(), floating.shown.end(),
                                                 [](const FloatingLog::Shown& s) { return s.text == "-1"; }))
        << "no torch of the hero's is counted";
    // Then back for a new torch, and on to the second pillar.
    ASSERT_TRUE(rig.RunUntil([&] { return second.pillar->IsBurning(); }, 20.0));
}

TEST_F(StaffFixture, TwoMembersLightTwoPillarsOnTheirOwn) {
    FireRig::Fire& first = rig.AddFire(0, {-4.0f, 0.0f, 6.0f});
    FireRig::Fire& second = rig.AddFire(1, {4.0f, 0.0f, 6.0f});
    rig.Hire(2);
    std::vector<FirePersonal*> hired = rig.Hired();
    // Both wait with a torch before anything can be lit.
    ASSERT_TRUE(rig.RunUntil([&] { return hired[0]->TorchInHand() && hired[1]->TorchInHand(); }, 10.0));
    rig.Load(first);
    rig.Load(second);
    // A single frame has to be enough for both claims, so the second member must already see the
    // first one's claim.
    rig.Step();
    ASSERT_NE(hired[0]->TargetBurningPillar(), nullptr);
    ASSERT_NE(hired[1]->TargetBurningPillar(), nullptr);
    EXPECT_NE(hired[0]->TargetBurningPillar(), hired[1]->TargetBurningPillar()) << "one member per pillar";
    ASSERT_TRUE(rig.RunUntil([&] { return first.pillar->IsBurning() && second.pillar->IsBurning(); }, 15.0));
    // Read on the frame the later pillar catches fire, so the earlier thrower must not have
    // fetched a new torch by then either.
    EXPECT_FALSE(hired[0]->TorchInHand());
    EXPECT_FALSE(hired[1]->TorchInHand());
    ASSERT_TRUE(rig.RunUntil([&] { return !first.pillar->IsBusy() && !second.pillar->IsBusy(); }, 5.0));
    EXPECT_EQ(first.pillar->PlayerFireData()->TotalPlaced, 1);
    EXPECT_EQ(second.pillar->PlayerFireData()->TotalPlaced, 1);
    // The rest after a throw, then a new torch.
    ASSERT_TRUE(rig.RunUntil([&] { return hired[0]->TorchInHand() && hired[1]->TorchInHand(); }, 15.0));
}

TEST_F(StaffFixture, AMemberTurnsBackWhenTheHeroTakesThePillarItWalksTo) {
    FireRig::Fire& fire = rig.AddFire(0, {0.0f, 0.0f, 8.0f});
    rig.Hire(1);
    FirePersonal& person = *rig.Hired().front();
    ASSERT_TRUE(rig.RunUntil([&] { return person.TorchInHand(); }, 10.0));
    rig.Load(fire);
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            // Stops the walk partway, with the pillar claimed and the member still on its way to
            // the spot.
            return In(person, person.SetFireState()) &&
                   FireRig::Flat(person.GetNode().Position(), fire.pillar->PointForMinions()) < 6.0f;
        },
        10.0));
    ASSERT_EQ(fire.pillar->TargetFirePersonal(), &person);

    rig.GiveTorches(1);
    rig.HeroLights(fire);
    rig.Step();
    EXPECT_TRUE(In(person, person.BaseState()));
    EXPECT_EQ(person.TargetBurningPillar(), nullptr);
    EXPECT_EQ(fire.pillar->TargetFirePersonal(), nullptr);
    EXPECT_TRUE(person.TorchInHand()) << "it keeps its torch for the next pillar";
    // The new destination is read one frame after the state change checked above.
    rig.Step();
    EXPECT_LT(FireRig::Flat(person.agent->Destination(), PostOf(person)), 0.1f) << "heading home";
    const float fromPost = FireRig::Flat(person.GetNode().Position(), PostOf(person));
    rig.StepSeconds(2.0);
    // Must have come more than 2 units closer in two seconds: from 7 units away, it has to end
    // below 5.
    EXPECT_LT(FireRig::Flat(person.GetNode().Position(), PostOf(person)), fromPost - 2.0f);
    EXPECT_EQ(fire.pillar->TargetFirePersonal(), nullptr) << "and it does not claim the pillar again";
}

TEST_F(StaffFixture, AMemberAlreadyAtTheSpotWhenTheHeroTakesThePillarGivesItUpToo) {
    FireRig::Fire& fire = rig.AddFire(0, {0.0f, 0.0f, 8.0f});
    rig.Hire(1);
    FirePersonal& person = *rig.Hired().front();
    ASSERT_TRUE(rig.RunUntil([&] { return person.TorchInHand(); }, 10.0));
    rig.Load(fire);
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            // Stops just outside throwing range, the last moment at which the hero can still come
            // first.
            return FireRig::Flat(person.GetNode().Position(), fire.pillar->PointForMinions()) <
                   FirePersonalSetFireState::kThrowReach + 0.2f;
        },
        10.0));
    // The hero's zone fires first, the moment before the member would throw.
    rig.GiveTorches(1);
    rig.HeroLights(fire);
    // A whole second instead of one frame, so a throw that started late would show up as well.
    rig.StepSeconds(1.0);
    EXPECT_FALSE(person.SetFireState()->Throwing());
    EXPECT_TRUE(In(person, person.BaseState()));
    EXPECT_EQ(fire.pillar->TargetFirePersonal(), nullptr);
    EXPECT_FALSE(fire.pillar->IsBurning()) << "the hero lights it";
}

}  // namespace
