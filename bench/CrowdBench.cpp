#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

#include "support/AllocationCounter.h"

namespace {

// 200 agents wandering a 60 x 60 area with a dozen blocks, each picking a new point on arrival.
void BM_CrowdTwoHundredAgents(benchmark::State& state) {
    engine::Scene scene;
    engine::NavigationWorld navigation(scene);
    engine::NavAreaGeometry geometry;
    geometry.AddFloorRectangle(-30, -30, 30, 30);
    for (int i = 0; i < 12; ++i) {
        // Centres run along x from -24 (i = 0) to 25.5 (i = 11), alternating between the rows z =
        // 8 and z = -8.
        geometry.boxes.push_back(
            {glm::vec3(-24.0f + 4.5f * i, 1, (i % 2 == 0) ? 8.0f : -8.0f), glm::vec3(1, 1, 4), 0});
    }
    navigation.BuildArea("hub", geometry);
    // A constant seed repeats the same points from run to run.
    engine::Random random(3);
    const auto spot = [&] {
        return glm::vec3(random.Range(-28.0f, 28.0f), 0.0f, random.Range(-28.0f, 28.0f));
    };
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        engine::Node& node = scene.CreateNode("agent");
        node.SetPosition(spot());
        auto& agent = node.AddComponent<engine::NavAgent>();
        agent.avoidancePriority = i % 7;
        agent.SetDestination(spot());
        agents.push_back(&agent);
    }
    const auto frame = [&] {
        for (engine::NavAgent* agent : agents) {
            // PathPending is tested as well, or an agent whose path is still being worked out
            // would draw a new destination on each frame.
            if (!agent->HasPath() && !agent->PathPending()) agent->SetDestination(spot());
        }
        navigation.Step(engine::Clock::kFixedStep);
    };
    for (int i = 0; i < 300; ++i)
        frame();  // warm up

    // Allocations over a fixed run, outside the timing loop (the framework allocates in there).
    constexpr int kCountedFrames = 600;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        frame();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
    int walking = 0;
    for (auto _ : state)
        frame();
    // A snapshot after the last timed frame, not an average.
    for (engine::NavAgent* agent : agents)
        walking += agent->Velocity() != glm::vec3(0.0f) ? 1 : 0;
    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["walking"] = walking;
    state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_CrowdTwoHundredAgents);

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The frames of a new game's loading screen, in which the hub's pools are made: the time reported
// is the slowest frame's (CPU time of this thread, so a busy machine's preemptions do not count),
// with its allocations. One iteration is one new game's first 150 frames.
void BM_LoadingScreenSlowestFrame(benchmark::State& state) {
    constexpr float kDt = engine::Clock::kFixedStep;
    constexpr int kLoadingFrames = 150;
    double slowestSeconds = 0.0;
    std::uint64_t slowestAllocations = 0;
    for (auto _ : state) {
        GameSession::Options options;
        options.inMemoryPrefs = true;
        auto session = std::make_unique<GameSession>(options);
        double slowest = 0.0;
        for (int i = 0; i < kLoadingFrames; ++i) {
            const std::uint64_t allocationsBefore = bench::AllocationCount();
            const double begin = ThreadCpuSeconds();
            session->Step(kDt, kDt);
            const double seconds = ThreadCpuSeconds() - begin;
            if (seconds > slowest) {
                slowest = seconds;
                slowestAllocations = bench::AllocationCount() - allocationsBefore;
            }
        }
        state.SetIterationTime(slowest);
        slowestSeconds = slowest;
        session.reset();
    }
    state.counters["allocs in it"] = static_cast<double>(slowestAllocations);
    benchmark::DoNotOptimize(slowestSeconds);
}
BENCHMARK(BM_LoadingScreenSlowestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
