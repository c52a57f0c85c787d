#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "content/LevelContent.h"
#include "core/DependencyContainer.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;
constexpr WorldType kWorlds[] = {WorldType::Level_01, WorldType::Level_02, WorldType::Level_03,
                                 WorldType::Level_04, WorldType::Tutorial};

void Run(GameSession& session, int frames) {
    for (int i = 0; i < frames; ++i)
        session.Step(kDt, kDt);
}

// The frame in which the hero leaves the hub for a location that was cleared before: the old copy
// goes, the next world's copy is made with its navigation mesh, and its witches start to come. One
// iteration is that frame alone; the seconds of play between two trips are not timed.
void BM_TravelToANewLocationFrame(benchmark::State& state) {
    GameSession::Options options;
    options.inMemoryPrefs = true;
    GameSession session(options);
    Run(session, 300);  // past the loading screen
    LocationController& locations = *session.Assets().dependencyContainer.LocationController;
    PlayerLevel& saved = session.Assets().playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel;
    int trip = 0;
    std::uint64_t travelAllocations = 0;
    for (auto _ : state) {
        saved.WorldType = kWorlds[trip++ % std::size(kWorlds)];
        const std::uint64_t allocationsBefore = bench::AllocationCount();
        benchmark::DoNotOptimize(locations.GetCurrencyLevel());
        session.Step(kDt, kDt);
        travelAllocations += bench::AllocationCount() - allocationsBefore;
        state.PauseTiming();
        Run(session, 120);
        state.ResumeTiming();
    }
    // Steady play after the last trip: the witches have all come.
    Run(session, 600);
    constexpr int kCountedFrames = 300;
    const std::uint64_t before = bench::AllocationCount();
    Run(session, kCountedFrames);
    state.counters["allocs/travel"] = static_cast<double>(travelAllocations) / static_cast<double>(trip);
    state.counters["allocs/frame after"] =
        static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
}
BENCHMARK(BM_TravelToANewLocationFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// Building the largest location's mesh from scratch, what a frame cost before meshes were built
// ahead of time (and what the worker thread does now).
void BM_BuildLevelOneMesh(benchmark::State& state) {
    engine::Scene scene;
    engine::PhysicsWorld physics(scene);
    engine::NavigationWorld navigation(scene);
    LevelStorage storage;
    LevelContent::Fill(storage);
    const LevelStorage::LevelTemplate* entry = storage.GetLevelByType(WorldType::Level_01);
    engine::Node& copy = scene.Instantiate(entry->build, nullptr, "Level");
    const engine::NavAreaGeometry geometry = copy.GetComponent<Level>()->WorldNavigationGeometry();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::NavMeshBuilder::Build(geometry, navigation.Settings()));
}
BENCHMARK(BM_BuildLevelOneMesh)->Unit(benchmark::kMillisecond);

}  // namespace
