/*
 * Tests the visitor pool, the crowd controller and the visitors' walk, fade and animation on a
 * bare scene. The fixtures build a floor, a pool and a six-spot crowd. Raising the player-loaded
 * event fills the pool, BringVisitors takes visitors from it and gives them spots, and
 * LeaveVisitors sends them back until they are parked again. The tests step the scene by hand and
 * look at the pool, the grid and the visitors between frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/events/Hook.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "hub/CrowdRig.h"
#include "witches/WitchTestRig.h"

namespace {

using hub_test::kManColor;
using hub_test::kWomanColor;

// A floor from x -20 to 10 with a six-spot crowd at x -3: visitors are placed beyond the fade line
// (x -10) at x -13 and walk across it.
struct VisitorsRig : ::testing::Test {
    // The scene is declared before the navigation world that refers to it. The pool and crowd
    // pointers belong to the scene and end with DestroyAll.
    engine::Scene scene;
    engine::NavigationWorld navigation{scene};
    DependencyContainer registry;
    VisitorsPoolController* pool = nullptr;
    VisitorsController* crowd = nullptr;

    // A pool of `poolSize` that makes `fillPerFrame` a frame once the player is loaded (0: all at once).
    void Build(int poolSize, int fillPerFrame) {
        engine::NavAreaGeometry floor;
        floor.AddFloorRectangle(-20.0f, -10.0f, 10.0f, 10.0f);
        ASSERT_TRUE(navigation.BuildArea("hub", floor));
        scene.Instantiate([&](engine::Node& root) {
            pool = &hub_test::BuildVisitorPool(root, registry, poolSize);
            // With 0 the pool keeps its own default rate, so this line must not write the zero
            // into it.
            if (fillPerFrame > 0) pool->fillPerFrame = fillPerFrame;
            crowd = &hub_test::BuildCrowd(root, registry, {-3.0f, 0.0f, 0.0f}, 6);
        });
    }
    // Objects are destroyed before the hooks are cleared, and the clearing keeps this test's
    // listeners from hearing the next test's events.
    void TearDown() override {
        scene.DestroyAll();
        engine::HookBase::ClearAll();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // Frames until every visitor of the crowd stands within 0.2 of its spot; -1 past the limit.
    int StepUntilArrived(int limit = 900) {
        // Tests arrival before stepping, so a crowd already in place gives 0. An empty crowd also
        // gives 0, so callers need a crowd that was really called. Each visitor must still have
        // its target grid point.
        for (int frame = 0; frame < limit; ++frame) {
            bool all = true;
            for (const Visitor* visitor : crowd->Visitors()) {
                const glm::vec3 spot = visitor->TargetGridPoint()->PointTransform->Position();
                all = all && glm::distance(visitor->GetNode().Position(), spot) < Visitor::kArrived;
            }
            if (all) return frame;
            Step();
        }
        return -1;
    }
    // Spots currently taken on the grid, whichever crowd took them.
    int BusySpots() const { return crowd->horizontalGrid->Count(); }
    int Men() const {
        return static_cast<int>(std::count_if(pool->Visitors().begin(), pool->Visitors().end(),
                                              [](const Visitor* v) { return v->Type == Visitor::VisitorType::Man; }));
    }
};

// The default pool of ten, made whole in the frame the player loads.
struct VisitorsFixture : VisitorsRig {
    // The load event makes the pool fill; the step after it lets the scene run a frame before the
    // test begins.
    void SetUp() override {
        Build(10, 0);
        GameManager::PlayerLoadedAction.Raise();
        Step();
    }
};

// A pool of 64 made four a frame, as the hub's is behind the loading screen.
struct PoolFill : VisitorsRig {
    // The load event is left to the test, which needs to see the pool's size in the very frame of
    // the load.
    void SetUp() override { Build(64, 4); }
};

// Free visitors wait inactive under the pool's node. A request for a type with no free visitor
// adds one of that type, even when the other type has free ones.
TEST_F(VisitorsFixture, PoolOfTenStartsWithFiveMenAndFiveWomenParkedAndGrowsPerType) {
    EXPECT_EQ(registry.VisitorsPoolController, pool);
    ASSERT_EQ(pool->Visitors().size(), 10u);
    int men = 0;
    for (const Visitor* visitor : pool->Visitors()) {
        men += visitor->Type == Visitor::VisitorType::Man ? 1 : 0;
        EXPECT_FALSE(visitor->IsBusy());
        EXPECT_FALSE(visitor->GetNode().ActiveSelf());
        EXPECT_EQ(visitor->GetNode().Parent(), &pool->GetNode());
    }
    EXPECT_EQ(men, 5);

    // Busy women make the pool grow by a woman; the free men stay where they are.
    for (Visitor* visitor : pool->Visitors()) {
        // Marked busy without a crowd or a grid point, just to use up the five women.
        if (visitor->Type == Visitor::VisitorType::Woman) visitor->SetBusy(true, nullptr);
    }
    Visitor* woman = pool->GetFreeVisitor(Visitor::VisitorType::Woman);
    ASSERT_NE(woman, nullptr);
    EXPECT_EQ(woman->Type, Visitor::VisitorType::Woman);
    // Ten plus the one woman made for this request.
    EXPECT_EQ(pool->Visitors().size(), 11u);
    // The pool's first visitor is a man and still free, so asking for a man returns him and makes
    // nobody new.
    EXPECT_EQ(pool->GetFreeVisitor(Visitor::VisitorType::Man), pool->Visitors().front());
    // Still the five women marked above: handing out a visitor does not make it busy, the caller
    // does that.
    EXPECT_EQ(pool->ActiveCount(), 5);
}

TEST_F(VisitorsFixture, AMissingTemplateIsLoggedAndGivesNoVisitor) {
    witch_test::LogCapture log;
    // BuildVisitorPool lists the man's template first, so this drops the woman's. The ten visitors
    // already made are not affected.
    pool->visitorTemplates.pop_back();
    for (Visitor* visitor : pool->Visitors()) {
        if (visitor->Type == Visitor::VisitorType::Woman) visitor->SetBusy(true, nullptr);
    }
    // With all the women busy the pool has to make one, and it cannot without a template: it logs
    // once, returns null and keeps its size.
    EXPECT_EQ(pool->GetFreeVisitor(Visitor::VisitorType::Woman), nullptr);
    EXPECT_EQ(log.Count("No visitor template for a woman"), 1);
    EXPECT_EQ(pool->Visitors().size(), 10u);
}

struct CrowdCase {
    const char* name;
    int asked;
    int called;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.name;
}

// VisitorsFixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CrowdSizes : public VisitorsFixture, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdSizes, TheCrowdIsCutToTheGridAndPlacedTenUnitsToTheSideOfItsSpots) {
    const CrowdCase& c = GetParam();
    crowd->BringVisitors(c.asked);
    // Asserted before the loop, which has nothing to check when no one is called.
    ASSERT_EQ(static_cast<int>(crowd->Visitors().size()), c.called);
    EXPECT_EQ(pool->ActiveCount(), c.called);
    EXPECT_EQ(BusySpots(), c.called);
    for (const Visitor* visitor : crowd->Visitors()) {
        ASSERT_NE(visitor->TargetGridPoint(), nullptr);
        EXPECT_TRUE(visitor->TargetGridPoint()->IsBusy);
        const glm::vec3 spot = visitor->TargetGridPoint()->PointTransform->Position();
        // The spots are at x -3, so visitors start near x -13, level with their own spot in z.
        EXPECT_NEAR(visitor->StartPosition().x, spot.x - Visitor::kPlaceOffset, 0.05f);
        EXPECT_NEAR(visitor->StartPosition().z, spot.z, 0.05f);
        // Right after the call, the delay still holds its full value.
        EXPECT_FLOAT_EQ(visitor->Delayed(), visitor->delayLeave);
    }
}

// The grid has six spots, so a request for 8 is cut to 6, and -3 is treated like 0.
INSTANTIATE_TEST_SUITE_P(Visitors, CrowdSizes,
                         ::testing::Values(CrowdCase{"None", 0, 0}, CrowdCase{"Negative", -3, 0},
                                           CrowdCase{"Some", 3, 3}, CrowdCase{"MoreThanSpots", 8, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second call replaces only the controller's list. The first two visitors stay busy and keep
// their spots, so a crowd that should go must be sent off with LeaveVisitors before the next one
// is called.
TEST_F(VisitorsFixture, BringingNoneEmptiesTheListButLeavesTheOldCrowdAlone) {
    crowd->BringVisitors(2);
    crowd->BringVisitors(0);
    EXPECT_TRUE(crowd->Visitors().empty());
    EXPECT_EQ(pool->ActiveCount(), 2);
    EXPECT_EQ(BusySpots(), 2);
    EXPECT_EQ(crowd->GetRandomVisitor(), nullptr);
}

TEST_F(VisitorsFixture, ArrivingVisitorsFadeInAndFaceTheWatchingAngle) {
    crowd->BringVisitors(6);
    // StepUntilArrived returns -1 when the limit runs out, so this stops the test if someone never
    // gets there.
    ASSERT_GE(StepUntilArrived(), 0);
    // Arrival looks at distance alone; the extra frames let the turn and the fade finish.
    Step(30);
    for (const Visitor* visitor : crowd->Visitors()) {
        EXPECT_NEAR(visitor->GetNode().EulerAngles().y, 90.0f, 0.5f);
        const engine::Color look = visitor->Type == Visitor::VisitorType::Man ? kManColor : kWomanColor;
        for (const engine::MeshRenderer* renderer : visitor->meshRenderers) {
            EXPECT_FLOAT_EQ(renderer->color.r, look.r) << "the fade keeps the model's own colour";
            // The fade must end at the model's own alpha, not at 1: the women's colour has an
            // alpha of 0.8.
            EXPECT_NEAR(renderer->color.a, look.a, 0.01f);
        }
    }
}

TEST_F(VisitorsFixture, ADismissedVisitorWaitsItsDelayThenWalksBackFadingOutAndParks) {
    crowd->BringVisitors(1);
    ASSERT_GE(StepUntilArrived(), 0);
    Step(30);
    // The pointer stays good after the visitor is parked, because the pool keeps its visitors and
    // reuses them.
    Visitor* visitor = crowd->Visitors().front();
    const glm::vec3 watching = visitor->GetNode().Position();
    const glm::vec3 start = visitor->StartPosition();

    crowd->LeaveVisitors();
    // Leaving clears the target at once, so from here on StepUntilArrived must not be used on this
    // crowd.
    EXPECT_EQ(visitor->TargetGridPoint(), nullptr);
    EXPECT_EQ(BusySpots(), 0) << "the spot is free at once";
    ASSERT_EQ(crowd->Visitors().size(), 1u) << "the list stays until the next crowd";
    // The two steps bracket the end of the delay: after 58 frames the visitor has not moved, and
    // after 68 it is on its way.
    Step(58);
    EXPECT_LT(glm::distance(visitor->GetNode().Position(), watching), 0.01f) << "still waiting";
    Step(10);
    EXPECT_GT(glm::distance(visitor->GetNode().Position(), watching), 0.05f) << "walking away";

    glm::vec3 last = visitor->GetNode().Position();
    float alpha = 1.0f;
    // Position and alpha are read before each step, so when the loop ends they hold the values
    // from just before the visitor was parked. The 900 frames are only a limit, and the assertion
    // after the loop tells the two endings apart.
    for (int frame = 0; frame < 900 && visitor->IsBusy(); ++frame) {
        last = visitor->GetNode().Position();
        alpha = visitor->meshRenderers.front()->color.a;
        Step();
    }
    ASSERT_FALSE(visitor->IsBusy());
    EXPECT_FALSE(visitor->GetNode().ActiveSelf());
    // The added 0.1 leaves room for the distance walked in the final step, which the last sample
    // does not include.
    EXPECT_LT(glm::distance(last, start), Visitor::kArrived + 0.1f);
    EXPECT_LT(alpha, 0.1f) << "faded out beyond the fade line";
    EXPECT_EQ(pool->ActiveCount(), 0);
    // The visitor is still in the crowd's list, but it is parked, so there is nobody to pick.
    EXPECT_EQ(crowd->GetRandomVisitor(), nullptr) << "only active visitors cheer";
}

TEST_F(VisitorsFixture, ARandomVisitorIsOneOfTheActiveCrowd) {
    crowd->BringVisitors(3);
    // The visitor stays in the list but is no longer active, so the draw has to skip it.
    crowd->Visitors()[1]->SetBusy(false, nullptr);
    // The pick is random, so one draw proves little. If the three were equally likely, twenty
    // draws would miss the inactive one by chance about three times in ten thousand.
    for (int i = 0; i < 20; ++i) {
        const Visitor* picked = crowd->GetRandomVisitor();
        ASSERT_NE(picked, nullptr);
        EXPECT_NE(picked, crowd->Visitors()[1]);
    }
}

// Works on one node with no agent or visitor, so only the blending itself is measured, over a
// single step from zero.
TEST(VisitorAnimations, IdleAndWalkApproachTheirTargetsAtTheirOwnRates) {
    engine::Scene scene;
    VisitorAnimations* animations = nullptr;
    engine::Animator* animator = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        animator = &root.AddComponent<engine::Animator>();
        VisitorAnimations::DeclareParameters(*animator);
        animations = &root.AddComponent<VisitorAnimations>();
        animations->visitorAnimator = animator;
    });
    animations->SetBlendIdle(1.0f);
    animations->SetBlendWalk(0.6f);
    animations->SetBlendMove(0.4f);
    scene.Step(engine::Clock::kFixedStep);
    const float dt = engine::Clock::kFixedStep;
    // Idle gains 0.1 a second, while walk covers ten times the step as a fraction of the way to
    // 0.6. With a step of 0.02, for example, idle would reach 0.002 and walk 0.12.
    EXPECT_NEAR(animator->GetFloat(animations->BlendIdleKey), dt * 0.1f, 1e-6f);
    EXPECT_NEAR(animator->GetFloat(animations->BlendWalkKey), 0.6f * dt * 10.0f, 1e-6f);
    // The move blend has no rate of its own: it holds the full 0.4 after one step.
    EXPECT_FLOAT_EQ(animator->GetFloat(animations->MoveBlendKey), 0.4f);
}

// Follows the filling from the load event to the full pool, with a crowd called and the pool
// switched off on the way.
TEST_F(PoolFill, TheLoadedPlayerFillsThePoolAFewAFrameAndACrowdNeedNotWait) {
    GameManager::PlayerLoadedAction.Raise();
    EXPECT_EQ(pool->Visitors().size(), 4u) << "the first ones in the frame of the load";
    std::vector<std::size_t> sizes;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        sizes.push_back(pool->Visitors().size());
    }
    // Four more each frame on top of the four made in the frame of the load.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{8, 12, 16}));
    EXPECT_EQ(Men(), 8) << "a man and a woman at a time";

    // A crowd called while the pool fills takes free visitors at once, and the pool still makes all
    // it owes, even across a spell switched off.
    crowd->BringVisitors(6);
    // Six of the sixteen visitors made so far are enough, so the crowd is complete before the pool
    // is.
    EXPECT_EQ(crowd->Visitors().size(), 6u);
    pool->GetNode().SetActive(false);
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_EQ(pool->Visitors().size(), 16u) << "nothing is made while the pool is off";
    pool->GetNode().SetActive(true);
    // 48 visitors are left to make, which takes 12 of these 20 frames. The pause neither loses nor
    // repeats any.
    for (int frame = 0; frame < 20; ++frame)
        Step();
    EXPECT_EQ(pool->Visitors().size(), 64u);
    // Half of 64: the types stay even through the crowd's call and the pause.
    EXPECT_EQ(Men(), 32);
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_EQ(pool->Visitors().size(), 64u) << "and then stops";
}

}  // namespace
