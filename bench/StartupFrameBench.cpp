#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameSession.h"
#include "engine/time/Clock.h"

namespace {

// One logic frame of the game right after start-up: the loading panel's bar and routines running,
// the record loaded, the world prepared. Runs on an in-memory preference store.
void BM_StartupSceneFrame(benchmark::State& state) {
    GameSession::Options options;
    options.inMemoryPrefs = true;
    GameSession session(options);
    for (int i = 0; i < 30; ++i)
        session.Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
    for (auto _ : state)
        session.Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
}
BENCHMARK(BM_StartupSceneFrame);

}  // namespace
