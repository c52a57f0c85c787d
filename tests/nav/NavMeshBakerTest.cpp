/*
 * Checks that a navigation mesh asked for ahead of time equals one built on the spot, and that it
 * is taken later instead of being built again. The baker is used through static calls and its kept
 * results outlive a test, so the tests that depend on what is kept start by clearing it. The later
 * tests go through a navigation world: an area is requested in the background, and its mesh is
 * taken at the next scene step, or sooner when a path or destination needs it. The last test fills
 * a small crowd past its capacity and checks that every agent keeps walking.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "support/LogCapture.h"

namespace {

using engine::NavAgent;
using engine::NavAreaGeometry;
using engine::NavMeshBaker;

// A 20 x 20 floor with a block in the middle; `block` moves the block, so that each test can ask for
// a mesh that no earlier test has built.
NavAreaGeometry Room(float block = 0.0f) {
    NavAreaGeometry g;
    g.AddFloorRectangle(-10, -10, 10, 10);
    // The offset is part of the geometry, so Room(1.5f) and Room(2.5f) are different requests to
    // the baker, while two calls with the same offset make equal ones.
    g.boxes.push_back({glm::vec3(block, 1, 0), glm::vec3(1, 1, 4), 0.0f});
    return g;
}

// The scene is declared first because the navigation world is constructed from it. Members are
// destroyed in reverse order, so the scene also outlives the navigation world.
struct World {
    engine::Scene scene;
    engine::NavigationWorld navigation;
    explicit World(engine::NavBuildSettings settings = {}) : navigation(scene, settings) {}

    NavAgent& Agent(const glm::vec3& at) {
        engine::Node& node = scene.CreateNode("agent");
        // The node is placed before the component is added, so the agent starts out at its own
        // position.
        node.SetPosition(at);
        return node.AddComponent<NavAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
};

TEST(NavMeshBaker, ABuildOnAWorkerGivesTheSameTileAsOneOnThisThreadAndIsKept) {
    NavMeshBaker::Clear();
    const NavAreaGeometry room = Room(1.5f);
    const engine::NavBuildSettings settings;
    EXPECT_FALSE(NavMeshBaker::Has(room, settings));
    const auto baked = NavMeshBaker::Bake(room, settings);
    // This is asked before get(), so the request itself already counts as present, whether or not
    // the build has finished.
    EXPECT_TRUE(NavMeshBaker::Has(room, settings));
    const engine::NavMeshData here = engine::NavMeshBuilder::Build(room, settings);
    // Two empty tiles would compare equal as well, so a real mesh is required first.
    ASSERT_TRUE(here.Built());
    EXPECT_EQ(baked.get()->tile, here.tile);
    EXPECT_EQ(NavMeshBaker::Get(room, settings), baked.get()) << "an equal request takes the kept tile";

    engine::NavBuildSettings wider = settings;
    wider.agentRadius = 0.8f;
    EXPECT_FALSE(NavMeshBaker::Has(room, wider)) << "other settings are another mesh";
}

// With worker threads a prepared build starts at once; without (the browser) it waits for the
// loading screen to make it. Either way a later Get takes it without building again.
TEST(NavMeshBaker, APreparedBuildIsMadeOnceAndTakenByALaterGet) {
    NavMeshBaker::Clear();
    const NavAreaGeometry room = Room(2.5f);
    const engine::NavBuildSettings settings;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const int madeByLoading = 1;
#else
    const int madeByLoading = 0;
#endif
    NavMeshBaker::Prepare(room, settings);
    NavMeshBaker::Prepare(room, settings);
    // The answer must be yes on both kinds of platform, even where the build is still waiting to
    // be made.
    EXPECT_TRUE(NavMeshBaker::Has(room, settings));
    int made = 0;
    // Each true stands for one build made by this call; the loop ends once none is waiting.
    while (NavMeshBaker::BakePrepared())
        ++made;
    EXPECT_EQ(made, madeByLoading) << "an equal request prepares one build";
    const NavMeshBaker::Result taken = NavMeshBaker::Get(room, settings);
    ASSERT_TRUE(taken && taken->Built());
    EXPECT_EQ(NavMeshBaker::Get(room, settings), taken);

    // Taken before the loading screen got to it, it is not made a second time.
    const NavAreaGeometry hall = Room(3.5f);
    NavMeshBaker::Prepare(hall, settings);
    const NavMeshBaker::Result early = NavMeshBaker::Get(hall, settings);
    // Where there are no workers, the Get above must also have taken the hall off the waiting
    // list, or this call would build it again.
    EXPECT_FALSE(NavMeshBaker::BakePrepared());
    EXPECT_EQ(NavMeshBaker::Get(hall, settings), early);
}

TEST(NavMeshBaker, OnlyTheLastFewResultsAreKept) {
    NavMeshBaker::Clear();
    const engine::NavBuildSettings settings;
    // The bound is inclusive, so one more mesh is built than can be kept and the first one,
    // Room(0.0f), has to drop out.
    for (int i = 0; i <= NavMeshBaker::kKeptResults; ++i)
        NavMeshBaker::Get(Room(0.1f * static_cast<float>(i)), settings);
    EXPECT_FALSE(NavMeshBaker::Has(Room(0.0f), settings));
    EXPECT_TRUE(NavMeshBaker::Has(Room(0.1f * NavMeshBaker::kKeptResults), settings));
}

TEST(NavigationWorld, AnAreaBuiltInTheBackgroundAnswersLikeOneBuiltAtOnce) {
    NavMeshBaker::Clear();
    World background, direct;
    background.navigation.BuildAreaInBackground("hub", Room(2.0f));
    NavMeshBaker::Clear();  // the direct world builds its own
    ASSERT_TRUE(direct.navigation.BuildArea("hub", Room(2.0f)));

    engine::NavPath fromBackground, fromDirect;
    // No step has run in this world, so the query itself has to take the background mesh.
    ASSERT_TRUE(background.navigation.CalculatePath({-5, 0, 0}, {7, 0, 1}, 1, fromBackground));
    ASSERT_TRUE(direct.navigation.CalculatePath({-5, 0, 0}, {7, 0, 1}, 1, fromDirect));
    EXPECT_EQ(fromBackground.Corners(), fromDirect.Corners());
    EXPECT_TRUE(background.navigation.HasArea("hub"));
}

TEST(NavigationWorld, AnAgentEnabledWhileItsMeshBuildsStandsOnItFromTheFirstStepWithoutAWarning) {
    LogCapture log;
    World world;
    world.navigation.BuildAreaInBackground("hub", Room(-2.0f));
    NavAgent& waiting = world.Agent({5, 0, 5});
    NavAgent& asking = world.Agent({-6, 0, -6});
    EXPECT_FALSE(waiting.IsOnNavMesh()) << "placed at the step, however fast the build was";
    // Asking for a destination cannot wait for the step: the mesh is taken now.
    EXPECT_TRUE(asking.SetDestination({6, 0, 6}));
    EXPECT_TRUE(asking.IsOnNavMesh());
    world.Frames(1);
    EXPECT_TRUE(waiting.IsOnNavMesh());
    EXPECT_GT(glm::length(asking.Velocity()), 0.0f);
    // The streamed message is evaluated only when the check fails, so front() is reached only when
    // there is a line to show.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(NavigationWorld, ABackgroundBuildThatYieldsNoMeshIsLoggedAndLeavesNoArea) {
    LogCapture log;
    World world;
    world.navigation.BuildAreaInBackground("empty", NavAreaGeometry{});
    world.Frames(1);
    EXPECT_FALSE(world.navigation.HasArea("empty"));
    EXPECT_EQ(log.Count("Navigation area 'empty': no floor triangles"), 1);
}

TEST(NavigationWorld, AFullCrowdGrowsAndEveryAgentWalksOnWithItsDestination) {
    engine::NavBuildSettings small;
    small.maxAgentsPerArea = 4;
    World world(small);
    ASSERT_TRUE(world.navigation.BuildArea("hub", Room()));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        // Four parallel lanes at z = -6, -2, 2 and 6, each leading from x = -8 to x = 8.
        agents.push_back(&world.Agent({-8.0f, 0, -6.0f + 4.0f * static_cast<float>(i)}));
        ASSERT_TRUE(agents.back()->SetDestination({8.0f, 0, -6.0f + 4.0f * static_cast<float>(i)}));
    }
    world.Frames(10);
    // No step runs between here and the comparison below, so any movement found there comes from
    // the crowd being rebuilt.
    const glm::vec3 before = agents[0]->GetNode().Position();
    // Nine more than the first capacity: the crowd doubles twice.
    for (int i = 0; i < 9; ++i) {
        // The fifth agent overall exceeds the capacity of 4 and the ninth exceeds 8, so the 13
        // agents end up in a crowd of 16.
        agents.push_back(&world.Agent({-8.0f + 1.5f * static_cast<float>(i), 0, 9.0f}));
        ASSERT_TRUE(agents.back()->IsOnNavMesh()) << "agent " << agents.size();
        ASSERT_TRUE(agents.back()->SetDestination({-8.0f + 1.5f * static_cast<float>(i), 0, -9.0f}));
    }
    EXPECT_LT(glm::distance(agents[0]->GetNode().Position(), before), 1e-3f) << "re-added where it stood";
    world.Frames(5);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // A path may still be in the making after so few steps; what must not happen is that an
        // agent has neither a path nor a pending one.
        EXPECT_TRUE(agents[i]->HasPath() || agents[i]->PathPending()) << "agent " << i;
        EXPECT_GT(glm::length(agents[i]->Velocity()), 0.0f) << "agent " << i;
    }
}

}  // namespace
