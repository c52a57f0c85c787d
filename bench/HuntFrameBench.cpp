#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "engine/time/Clock.h"
#include "hero/Harpoon.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "support/AllocationCounter.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;
constexpr int kWitches = 30;

void Run(GameSession& session, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        session.Step(kDt, kDt);
}

// The largest location with 30 witches in it and the hero among them. The witches cannot be
// caught (their health is far above any damage), so the count stays at 30 whatever is shot.
struct HuntScene {
    GameSession session{Options()};
    PlayerController* hero = nullptr;
    WitchesController* witches = nullptr;

    static GameSession::Options Options() {
        GameSession::Options options;
        options.inMemoryPrefs = true;
        return options;
    }

    HuntScene() {
        Run(session, 4.0);  // start-up, the new player arrives in the tutorial
        GameAssets& assets = session.Assets();
        assets.gameStorage.gameParameters.Balance.witcherHealthCurve =
            engine::Curve::Linear({{1.0f, 1e6f}, {100.0f, 1e6f}});
        PlayerLevel& saved = assets.playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel;
        saved.SetWorld(WorldType::Level_04, kWitches);
        DependencyContainer& registry = assets.dependencyContainer;
        hero = registry.PlayerController;
        witches = registry.WitchesController;
        // Any witches left in the tutorial go first.
        for (Witch* witch : witches->AliveWitches())
            witch->Reserve();
        const Level* level = registry.LocationController->GetCurrencyLevel();
        hero->ChangePlayerPostion(level->GetNode().Position(), 0.1f, WorldType::Level_04);
        Run(session, 6.0);  // 3 s of spawning, then the witches settle into their wandering
    }

    void Shoot() {
        Harpoon* harpoon = hero->Harpoon();
        if (harpoon != nullptr && !harpoon->IsPlaying()) harpoon->RopeShoot();
    }
};

void Report(benchmark::State& state, std::uint64_t allocations, const HuntScene& scene) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["witches"] = scene.witches->Count();
}

// One frame of the hunt: 30 witches watching, fleeing and wandering around a standing hero.
void BM_HuntFrame(benchmark::State& state) {
    HuntScene scene;
    Run(scene.session, 2.0);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        scene.session.Step(kDt, kDt);
    Report(state, bench::AllocationCount() - before, scene);
}
BENCHMARK(BM_HuntFrame);

// The same with the harpoon always in flight: a new shot as soon as the last one is back.
void BM_HuntFrameWithShot(benchmark::State& state) {
    HuntScene scene;
    for (int i = 0; i < 120; ++i) {
        scene.Shoot();
        scene.session.Step(kDt, kDt);
    }
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        scene.Shoot();
        scene.session.Step(kDt, kDt);
    }
    Report(state, bench::AllocationCount() - before, scene);
}
BENCHMARK(BM_HuntFrameWithShot);

}  // namespace
