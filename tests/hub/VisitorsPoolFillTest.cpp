/*
 * Checks that the visitor pool fills gradually after the player has loaded, instead of in one
 * frame. The fixture builds a floor, a pool and a six-spot crowd. The test raises the load event
 * and counts visitors frame by frame, calls a crowd midway, and switches the pool's node off and
 * on to see that filling pauses and resumes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/events/Hook.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "hub/CrowdRig.h"

namespace {

// A pool of 64 made four a frame, as the hub's is behind the loading screen.
struct PoolFill : ::testing::Test {
    // Declared before the navigation world, which takes a reference to it.
    engine::Scene scene;
    engine::NavigationWorld navigation{scene};
    DependencyContainer registry;
    VisitorsPoolController* pool = nullptr;
    VisitorsController* crowd = nullptr;

    void SetUp() override {
        engine::NavAreaGeometry floor;
        // The spots lie at x -3 and z -8 to 8, inside this floor.
        floor.AddFloorRectangle(-20.0f, -10.0f, 10.0f, 10.0f);
        ASSERT_TRUE(navigation.BuildArea("hub", floor));
        scene.Instantiate([&](engine::Node& root) {
            pool = &hub_test::BuildVisitorPool(root, registry, 64);
            pool->fillPerFrame = 4;
            crowd = &hub_test::BuildCrowd(root, registry, {-3.0f, 0.0f, 0.0f}, 6);
        });
    }
    // The scene goes first, then the hooks, so no listener is left for the next test.
    void TearDown() override {
        scene.DestroyAll();
        engine::HookBase::ClearAll();
    }
    void Step() { scene.Step(engine::Clock::kFixedStep); }
    // Counts busy and free men alike.
    int Men() const {
        return static_cast<int>(std::count_if(pool->Visitors().begin(), pool->Visitors().end(),
                                              [](const Visitor* v) { return v->Type == Visitor::VisitorType::Man; }));
    }
};

TEST_F(PoolFill, TheLoadedPlayerFillsThePoolAFewAFrameAndACrowdNeedNotWait) {
    GameManager::PlayerLoadedAction.Raise();
    EXPECT_EQ(pool->Visitors().size(), 4u) << "the first ones in the frame of the load";
    std::vector<std::size_t> sizes;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        sizes.push_back(pool->Visitors().size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{8, 12, 16}));
    EXPECT_EQ(Men(), 8) << "a man and a woman at a time";

    // A crowd called while the pool fills takes free visitors at once, and the pool still makes all
    // it owes, even across a spell switched off.
    crowd->BringVisitors(6);
    // Sixteen visitors exist by now, eight of each type, so six can be served without waiting for
    // the rest.
    EXPECT_EQ(crowd->Visitors().size(), 6u);
    pool->GetNode().SetActive(false);
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_EQ(pool->Visitors().size(), 16u) << "nothing is made while the pool is off";
    pool->GetNode().SetActive(true);
    // The 48 still owed take 12 frames at four a frame; 20 leaves room to spare.
    for (int frame = 0; frame < 20; ++frame)
        Step();
    EXPECT_EQ(pool->Visitors().size(), 64u);
    EXPECT_EQ(Men(), 32);
    // Further frames show that the pool stops at its size.
    for (int frame = 0; frame < 5; ++frame)
        Step();
    EXPECT_EQ(pool->Visitors().size(), 64u) << "and then stops";
}

}  // namespace
