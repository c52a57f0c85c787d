/*
 * Steps a real scene with a navigation world in it and checks where agents end up. The fixture
 * builds one area, "hub", before a test body runs; a test then puts agents on nodes, gives them
 * destinations and runs frames, since walking happens as the scene steps. Sampling and path
 * queries go straight to the navigation world and need no frame. The later tests rely on idle
 * agents coming to rest after a few frames, then check what wakes or pushes them.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <ostream>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "support/LogCapture.h"

namespace {

using engine::NavAgent;
using engine::NavAreaGeometry;
using engine::NavMeshHit;
using engine::NavPath;

// A 20 x 20 floor around `centre` with a 2 x 8 block in its middle (long along z).
NavAreaGeometry Room(const glm::vec3& centre, bool withBlock = true) {
    // The box is a centre plus half sizes: (1, 1, 4) reaches 1 along x and 4 along z, and raising
    // the centre by 1 puts its underside on the floor. Expected positions in the tests follow from
    // these edges.
    NavAreaGeometry g;
    g.AddFloorRectangle(centre.x - 10, centre.z - 10, centre.x + 10, centre.z + 10, centre.y);
    if (withBlock) g.boxes.push_back({centre + glm::vec3(0, 1, 0), glm::vec3(1, 1, 4), 0.0f});
    return g;
}

class NavigationTest : public ::testing::Test {
protected:
    // Must stay declared before the navigation world that is constructed from it: members are
    // destroyed in reverse order, so the scene outlives its user.
    engine::Scene scene;
    engine::NavigationWorld navigation{scene};

    void SetUp() override { ASSERT_TRUE(navigation.BuildArea("hub", Room({0, 0, 0}))); }
    NavAgent& Agent(const glm::vec3& at, const std::string& name = "agent") {
        // The position is set before the component is added, so the agent starts where the test
        // wants it and not at the node's initial place.
        engine::Node& node = scene.CreateNode(name);
        node.SetPosition(at);
        return node.AddComponent<NavAgent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // Frames until the agent has no path left (or the limit).
    int WalkUntilStanding(NavAgent& agent, int limit = 900) {
        // Steps first and looks afterwards, so 0 means the agent stood after one step. A pending
        // path counts as walking, or an unanswered request would look like an arrival. Callers
        // must check for -1, the limit running out.
        for (int i = 0; i < limit; ++i) {
            scene.Step(engine::Clock::kFixedStep);
            if (!agent.HasPath() && !agent.PathPending()) return i;
        }
        return -1;
    }
};

struct SampleCase {
    const char* name;
    glm::vec3 source;
    float maxDistance;
    int areaMask;
    bool hit;
    glm::vec3 expected;  // when hit; checked to 0.25
};

// Test names and failure messages show the case by its name.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleTable : public NavigationTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTable, NearestPointWithinADistance) {
    const SampleCase& c = GetParam();
    // The return value and hit.hit must agree, on a miss as on a hit. In the edge cases the floor
    // ends at x = 10 and the mesh about 0.5 short of that, so from x = 13 the way is some 3.5: a
    // reach of 5 finds the edge, a reach of 3 does not.
    NavMeshHit hit;
    EXPECT_EQ(navigation.SamplePosition(c.source, hit, c.maxDistance, c.areaMask), c.hit);
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) return;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    EXPECT_LE(hit.distance, c.maxDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Points, SampleTable,
    ::testing::Values(SampleCase{"OnTheFloor", {5, 0, 5}, 1, 1, true, {5, 0, 5}},
                      SampleCase{"AboveTheFloor", {5, 1.5f, 5}, 2, 1, true, {5, 0, 5}},
                      // The block's face is at x = 1 and agents keep 0.5 away from it.
                      SampleCase{"InsideTheBlock", {0.8f, 0, 0}, 3, 1, true, {1.5f, 0, 0}},
                      SampleCase{"BeyondTheOuterEdge", {13, 0, 0}, 5, 1, true, {9.3f, 0, 0}},
                      SampleCase{"TooFarFromTheEdge", {13, 0, 0}, 3, 1, false, {}},
                      SampleCase{"NoAreaInTheMask", {5, 0, 5}, 1, 0, false, {}}),
    [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, PathCornersGoRoundTheBlock) {
    NavPath path;
    ASSERT_TRUE(navigation.CalculatePath({-5, 0, 0}, {5, 0, 0}, 1, path));
    EXPECT_EQ(path.Status(), engine::NavPathStatus::Complete);
    const auto& corners = path.Corners();
    // The straight line at z = 0 runs through the block, so a valid path has at least one turn
    // between its two ends.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(-5, 0, 0)), 0.0f, 0.2f);
    EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(5, 0, 0)), 0.0f, 0.2f);
    // The block reaches 1 in x and 4 in z; with 0.5 of clearance that makes 1.5 and 4.5, and the
    // bounds allow 0.2 less. A corner needs to be outside in only one of the two directions.
    for (const glm::vec3& c : corners)
        EXPECT_TRUE(std::abs(c.x) >= 1.3f || std::abs(c.z) >= 4.3f) << c.x << "," << c.z;

    // The start is far off the floor. Reusing the filled path object shows that a failed query
    // clears the old corners instead of leaving a stale route.
    EXPECT_FALSE(navigation.CalculatePath({50, 0, 0}, {5, 0, 0}, 1, path));
    EXPECT_EQ(path.Status(), engine::NavPathStatus::Invalid);
    EXPECT_TRUE(path.Corners().empty());
}

class ArrivalTable : public NavigationTest, public ::testing::WithParamInterface<float> {};

TEST_P(ArrivalTable, AnArrivedAgentStandsWithExactlyZeroVelocityAndDoesNotDrift) {
    const float stopping = GetParam();
    NavAgent& agent = Agent({-6, 0, -6});
    agent.stoppingDistance = stopping;
    const glm::vec3 goal(6, 0, 6);
    ASSERT_TRUE(agent.SetDestination(goal));
    Frames(1);
    EXPECT_TRUE(agent.HasPath() || agent.PathPending());
    EXPECT_GT(glm::length(agent.Velocity()), 0.0f);

    ASSERT_GE(WalkUntilStanding(agent), 0);
    const glm::vec3 stood = agent.GetNode().Position();
    // With a stopping distance of 1.5 the agent must stand between 1.2 and 1.6 from the goal; with
    // 0 the lower bound is negative and only the upper one counts.
    EXPECT_LE(glm::distance(stood, goal), stopping + 0.1f);
    EXPECT_GE(glm::distance(stood, goal), stopping - 0.3f);
    // Velocity and position are compared exactly, because even a tiny leftover speed would add up
    // over the 120 frames and show as drift.
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    Frames(120);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(agent.GetNode().Position(), stood);
    // Asking again for where it already stands keeps it standing.
    EXPECT_TRUE(agent.SetDestination(goal));
    Frames(5);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(StoppingDistances, ArrivalTable, ::testing::Values(0.0f, 1.5f),
                         [](const auto& info) { return info.param == 0.0f ? "None" : "OneAndAHalf"; });

TEST_F(NavigationTest, OnlyAnAgentStillOffTheMeshInTheSimulationIsWarnedAbout) {
    // The capture has to exist before the agents, or a warning given while one is being added
    // would be missed. Both are added at x = 40, outside the hub.
    const LogCapture log;
    // Enabled where it was parked, then put on its spot in the same frame, as spawns are.
    NavAgent& moved = Agent({40, 0, 40}, "moved");
    moved.GetNode().SetPosition({5, 0, 5});
    EXPECT_TRUE(moved.SetDestination({-5, 0, -5}));
    NavAgent& lost = Agent({40, 0, 40}, "lost");
    Frames(3);
    EXPECT_EQ(log.Count("'moved'"), 0);
    EXPECT_EQ(log.Count("'lost': no navigation mesh near its position"), 1) << "once, not every frame";
    EXPECT_TRUE(moved.HasPath() || moved.PathPending());
    EXPECT_FALSE(lost.SetDestination({0, 0, 0}));
}

TEST_F(NavigationTest, TheNodeFollowsTheAgentAndTurnsAtItsAngularSpeed) {
    NavAgent& still = Agent({-6, 0, -6}, "still");
    still.angularSpeed = 0.0f;
    NavAgent& turning = Agent({-6, 0, 6}, "turning");
    turning.angularSpeed = 90.0f;
    still.SetDestination({6, 0, -6});   // along +x
    turning.SetDestination({6, 0, 6});  // along +x: a 90 degree turn from facing +z
    Frames(30);
    // Zero angular speed stops the turning but not the walking: the node moves along +x while it
    // faces exactly +z.
    EXPECT_GT(still.GetNode().Position().x, -5.0f);
    EXPECT_EQ(still.GetNode().Forward(), glm::vec3(0, 0, 1));
    // Half a second at 90 degrees per second: 45 degrees of the turn.
    const glm::vec3 f = turning.GetNode().Forward();
    // atan2(x, z) measures the heading from +z towards +x, so it starts at 0 and ends at 90. The
    // 60 further frames make 1.5 seconds in total, more than the one second the turn takes.
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 45.0f, 3.0f);
    Frames(60);
    EXPECT_NEAR(turning.GetNode().Forward().x, 1.0f, 1e-3f);
}

TEST_F(NavigationTest, ResetPathStopsAndMovingTheNodeCarriesTheAgent) {
    NavAgent& agent = Agent({-6, 0, -6});
    agent.SetDestination({6, 0, -6});
    Frames(20);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));

    // Placed somewhere else by the game, it walks from there.
    agent.SetDestination({6, 0, 6});
    // The node moves after the destination is set and before a frame runs. Its z must still be
    // near 6 after the step, not back at -6, so the node's new place wins over the agent's old
    // one.
    agent.GetNode().SetPosition({-6, 0, 6});
    Frames(1);
    EXPECT_NEAR(agent.GetNode().Position().z, 6.0f, 0.2f);
    ASSERT_GE(WalkUntilStanding(agent), 0);
    EXPECT_LT(glm::distance(agent.GetNode().Position(), glm::vec3(6, 0, 6)), 0.1f);
}

TEST_F(NavigationTest, AreasSideBySideAndARebuiltAreaCarriesItsAgents) {
    // This floor spans x 90 to 110 and the hub -10 to 10, so nothing joins them. A query across
    // the gap may still give a partial path, which is why only success together with Complete is
    // ruled out.
    ASSERT_TRUE(navigation.BuildArea("location", Room({100, 0, 0}, false)));
    NavAgent& hunter = Agent({100, 0, 0});
    NavAgent& local = Agent({-6, 0, 0});
    EXPECT_TRUE(hunter.IsOnNavMesh());
    EXPECT_TRUE(local.IsOnNavMesh());
    NavMeshHit hit;
    EXPECT_TRUE(navigation.SamplePosition({100, 0, 0}, hit, 0.5f, 1));
    NavPath path;
    EXPECT_FALSE(navigation.CalculatePath({-6, 0, 0}, {100, 0, 0}, 1, path) &&
                 path.Status() == engine::NavPathStatus::Complete);

    // A new level copy with a block where the hunter stood: the hunter is put beside it.
    ASSERT_TRUE(navigation.BuildArea("location", Room({100, 0, 0}, true)));
    EXPECT_TRUE(hunter.IsOnNavMesh());
    EXPECT_GE(std::abs(hunter.GetNode().Position().x - 100.0f), 1.3f);
    EXPECT_FALSE(navigation.SamplePosition({100, 0, 0}, hit, 0.5f, 1));
    EXPECT_TRUE(local.IsOnNavMesh());
    EXPECT_TRUE(local.SetDestination({-6, 0, 5}));

    // The agent outlives its area but can neither walk nor warp to where the floor was. Warping
    // onto the hub succeeds, so an agent is not bound to the area it began in.
    navigation.RemoveArea("location");
    EXPECT_FALSE(hunter.IsOnNavMesh());
    EXPECT_FALSE(hunter.SetDestination({100, 0, 5}));
    EXPECT_FALSE(hunter.Warp({100, 0, 5}));
    EXPECT_TRUE(hunter.Warp({5, 0, 5}));
    EXPECT_TRUE(hunter.IsOnNavMesh());
}

TEST_F(NavigationTest, TheMoreImportantAgentKeepsItsLine) {
    NavAgent& important = Agent({-8, 0, 6}, "important");
    NavAgent& yielding = Agent({8, 0, 6.1f}, "yielding");
    // A lower number means more important. The two walk at each other on lines only 0.1 apart, so
    // somebody has to give way.
    important.avoidancePriority = 10;
    important.SetDestination({8, 0, 6});
    yielding.SetDestination({-8, 0, 6.1f});
    // Drift is the largest distance from the agent's own line, z = 6 or z = 6.1, over the whole
    // run; the final position would hide a swerve made good later.
    float importantDrift = 0.0f, yieldingDrift = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        importantDrift = std::max(importantDrift, std::abs(important.GetNode().Position().z - 6.0f));
        yieldingDrift = std::max(yieldingDrift, std::abs(yielding.GetNode().Position().z - 6.1f));
    }
    // With equal priorities both swerve by more than a metre.
    EXPECT_LT(importantDrift, 0.3f);
    EXPECT_GT(yieldingDrift, 0.5f);
}

struct CourseCase {
    const char* name;
    std::vector<glm::vec3> starts;  // each walks 14 along +x from its start
};

void PrintTo(const CourseCase& c, std::ostream* os) {
    *os << c.name;
}

class CourseTable : public NavigationTest, public ::testing::WithParamInterface<CourseCase> {};

// Walkers steer only round someone on a collision course; otherwise they keep exactly to their line.
TEST_P(CourseTable, WalkersWhoseCoursesDoNotMeetKeepToTheirLines) {
    std::vector<NavAgent*> walkers;
    for (const glm::vec3& start : GetParam().starts) {
        walkers.push_back(&Agent(start, "walker"));
        ASSERT_TRUE(walkers.back()->SetDestination(start + glm::vec3(14, 0, 0)));
    }
    // z is compared exactly after each frame, so the smallest steering correction fails at the
    // frame where it happens. The distance check afterwards keeps a walker that merely stood still
    // from passing.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        for (std::size_t w = 0; w < walkers.size(); ++w)
            ASSERT_EQ(walkers[w]->GetNode().Position().z, GetParam().starts[w].z)
                << "walker " << w << ", frame " << i;
    }
    for (std::size_t w = 0; w < walkers.size(); ++w)
        EXPECT_GT(walkers[w]->GetNode().Position().x, GetParam().starts[w].x + 13.5f) << "walker " << w;
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseTable,
                         ::testing::Values(CourseCase{"Alone", {{-7, 0, 6}}},
                                           CourseCase{"SideBySide", {{-7, 0, 6}, {-7, 0, 7.5f}}},
                                           CourseCase{"StaggeredAbreast", {{-7, 0, 6}, {-9, 0, 8.5f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The crowd's neighbour lists come from its last update: one naming an agent destroyed since must not be
// followed to the agent (the sanitizer build reads freed memory otherwise).
TEST_F(NavigationTest, AWalkerWhoseNeighbourWasDestroyedWalksOn) {
    NavAgent& walker = Agent({-4, 0, 7}, "walker");
    NavAgent& stander = Agent({-2.5f, 0, 7}, "stander");
    ASSERT_TRUE(walker.SetDestination({8, 0, 7}));
    Frames(5);  // each is in the other's neighbour list now
    scene.Destroy(stander.GetNode());
    EXPECT_GE(WalkUntilStanding(walker), 0);
    EXPECT_LT(glm::distance(walker.GetNode().Position(), glm::vec3(8, 0, 7)), 0.1f);
}

// Standers spaced 1.5 apart along z = 7 (clear of the block): each is within the neighbour range of
// the next (four radii), so what wakes one wakes its row.
TEST_F(NavigationTest, StandersRestUntilAWalkerComesWithinTheirRange) {
    std::vector<NavAgent*> row;
    for (int i = 0; i < 4; ++i)
        row.push_back(&Agent({-2.25f + 1.5f * static_cast<float>(i), 0, 7}, "stander"));
    // Stands far from the row and from the walker's line, and has to rest through the whole pass:
    // waking must not spread beyond reach.
    NavAgent& far = Agent({8, 0, -8}, "far");
    Frames(3);
    std::vector<glm::vec3> spots;
    for (const NavAgent* stander : row) {
        EXPECT_TRUE(stander->IsResting());
        spots.push_back(stander->GetNode().Position());
    }
    // It passes 1.5 from the row: within the standers' range, never touching them.
    NavAgent& walker = Agent({-9, 0, 5.5f}, "walker");
    ASSERT_TRUE(walker.SetDestination({9, 0, 5.5f}));
    Frames(1);
    for (const NavAgent* stander : row)
        EXPECT_TRUE(stander->IsResting()) << "the walker is still far";
    int awakeFrames = 0;
    for (int i = 0; i < 600 && (walker.HasPath() || walker.PathPending()); ++i) {
        Frames(1);
        // Once the first is within reach all wake together, the last ones through the others.
        const bool awake = !row.front()->IsResting();
        // The first stander sets the expectation for the row in the same frame. The last is 4.5
        // away from it, so waking, and resting again, has to pass down the chain within one step.
        for (const NavAgent* stander : row)
            EXPECT_EQ(!stander->IsResting(), awake) << "frame " << i;
        awakeFrames += awake ? 1 : 0;
        EXPECT_TRUE(far.IsResting());
    }
    // Without this the loop would also pass if nobody ever woke. The exact positions compared
    // below show that waking did not shift anyone.
    EXPECT_GT(awakeFrames, 0);
    EXPECT_FALSE(walker.HasPath());
    Frames(2);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EXPECT_TRUE(row[i]->IsResting());
        EXPECT_EQ(row[i]->GetNode().Position(), spots[i]);
    }
}

TEST_F(NavigationTest, ARestingAgentIsSolidAndIsPushedOutOfTheWay) {
    NavAgent& rester = Agent({0, 0, 7}, "rester");
    Frames(3);
    ASSERT_TRUE(rester.IsResting());
    NavAgent& walker = Agent({-8, 0, 7}, "walker");
    walker.avoidancePriority = 0;  // goes straight, leaving the giving way to the other
    ASSERT_TRUE(walker.SetDestination({8, 0, 7}));
    // Starts above the first gap of 8, so the first frame replaces it. End positions alone could
    // not tell whether the walker passed through the rester.
    float closest = 10.0f;
    for (int i = 0; i < 600 && (walker.HasPath() || walker.PathPending()); ++i) {
        Frames(1);
        closest = std::min(closest, glm::distance(walker.GetNode().Position(), rester.GetNode().Position()));
    }
    EXPECT_LT(glm::distance(walker.GetNode().Position(), glm::vec3(8, 0, 7)), 0.1f);
    EXPECT_GT(glm::distance(rester.GetNode().Position(), glm::vec3(0, 0, 7)), 0.3f);
    EXPECT_GT(closest, 0.5f) << "the walker went round or pushed, never through";
    Frames(30);
    EXPECT_TRUE(rester.IsResting());
    EXPECT_TRUE(walker.IsResting());
}

// One way to disturb a resting agent and what must hold a frame later. The functions return void,
// as ASSERT macros require; a failed one leaves only its own function, so `check` still runs after
// a failure in `act`.
struct WakeCase {
    const char* name;
    std::function<void(NavAgent& rester)> act;
    // Checked after the frame that follows `act`; `neighbour` stood 1.2 from the rester.
    std::function<void(const NavAgent& rester, const NavAgent& neighbour)> check;
};

void PrintTo(const WakeCase& c, std::ostream* os) {
    *os << c.name;
}

class WakeTable : public NavigationTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeTable, ARestingAgentAnswersAsAnAwakeOneWould) {
    NavAgent& rester = Agent({-6, 0, 6}, "rester");
    NavAgent& neighbour = Agent({-4.8f, 0, 6}, "neighbour");
    Frames(3);
    ASSERT_TRUE(rester.IsResting());
    ASSERT_TRUE(neighbour.IsResting());
    GetParam().act(rester);
    Frames(1);
    GetParam().check(rester, neighbour);
}

INSTANTIATE_TEST_SUITE_P(
    Rest, WakeTable,
    ::testing::Values(
        WakeCase{"GivenADestinationItWalksAtOnce",
                 [](NavAgent& rester) {
                     ASSERT_TRUE(rester.SetDestination({-6, 0, -6}));
                 },
                 [](const NavAgent& rester, const NavAgent&) {
                     EXPECT_FALSE(rester.IsResting());
                     EXPECT_LT(rester.Velocity().z, 0.0f);
                 }},
        WakeCase{"MovedFromOutsideItStandsThere",
                 [](NavAgent& rester) {
                     rester.GetNode().SetPosition({6, 0, 6});
                 },
                 [](const NavAgent& rester, const NavAgent& neighbour) {
                     EXPECT_FALSE(rester.IsResting());
                     EXPECT_LT(glm::distance(rester.GetNode().Position(), glm::vec3(6, 0, 6)), 0.1f);
                     EXPECT_TRUE(neighbour.IsResting()) << "nothing moves near it any more";
                 }},
        WakeCase{"NudgedItIsPutBackWhereTheCrowdHasIt",
                 [](NavAgent& rester) {
                     // A shift of 0.0005 is not taken as a move: the node goes back to x = -6,
                     // unlike the jump across the floor in the case above, which is kept.
                     rester.GetNode().SetPosition(rester.GetNode().Position() + glm::vec3(5e-4f, 0, 0));
                 },
                 [](const NavAgent& rester, const NavAgent&) {
                     EXPECT_NEAR(rester.GetNode().Position().x, -6.0f, 1e-5f);
                 }},
        WakeCase{"GrownItPushesItsNeighbourAway", [](NavAgent& rester) { rester.radius = 1.0f; },
                 [](const NavAgent& rester, const NavAgent& neighbour) {
                     // The radius changes while the agent rests, and both agents have to wake for
                     // it. They stood 1.2 apart, and a single frame must already widen that past
                     // 1.25.
                     EXPECT_FALSE(rester.IsResting());
                     EXPECT_FALSE(neighbour.IsResting());
                     EXPECT_GT(glm::distance(rester.GetNode().Position(), neighbour.GetNode().Position()),
                               1.25f);
                 }}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

}  // namespace
