#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "persistence/PlayerDataDocument.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;

void Run(GameSession& session, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        session.Step(kDt, kDt);
}

// A player past the tutorial with the first cage and pillar bought and nothing in them.
std::string IdleHubDocument() {
    PlayerData data;
    PlayerWorld& world = data.PlayerWorld;
    world.PlayerLevel.WorldType = WorldType::Level_01;
    world.PlayerLevel.WorldLevel = 2;
    world.PlayerLevel.RemainingWitches = 5;
    world.SetCompletedTeleportToWitches();
    world.GetZoneData(0, ZoneType::Cage).Config(0, true);
    world.GetZoneData(0, ZoneType::Fire).Config(0, true);
    return PlayerDataDocument::Write(data);
}

struct IdleHub {
    GameSession session{Options()};

    static GameSession::Options Options() {
        GameSession::Options options;
        options.inMemoryPrefs = true;
        return options;
    }

    IdleHub() {
        GameAssets& assets = session.Assets();
        assets.Prefs().Set(assets.playerStorage.saveKeyString, IdleHubDocument());
        Run(session, 4.0);  // the loading screen's bar, then play
    }

    // The hero goes to the saved hunting location and comes home, as a player would between idle spells.
    void TravelOutAndBack() {
        DependencyContainer& registry = session.Assets().dependencyContainer;
        PlayerController& hero = *registry.PlayerController;
        const Level* level = registry.LocationController->GetCurrencyLevel();
        hero.ChangePlayerPostion(level->GetNode().Position(), 0.1f, WorldType::Level_01);
        Run(session, 6.0);
        hero.ChangePlayerPostion(registry.LocationController->HubSpawnPosition()->Position(), 0.1f,
                                 WorldType::Hub);
        Run(session, 6.0);
    }
};

void Measure(benchmark::State& state, IdleHub& hub) {
    Run(hub.session, 2.0);  // pools and buffers reach their steady size
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        hub.session.Step(kDt, kDt);
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

// One logic frame of a quiet hub: the hero stands, nobody is caged, no pillar burns; the HUD,
// the zones' bars and the idle characters are all that run.
void BM_IdleHubFrame(benchmark::State& state) {
    IdleHub hub;
    Measure(state, hub);
}
BENCHMARK(BM_IdleHubFrame);

// The same hub after a trip to the hunting location and back.
void BM_IdleHubAfterTravelFrame(benchmark::State& state) {
    IdleHub hub;
    hub.TravelOutAndBack();
    Measure(state, hub);
}
BENCHMARK(BM_IdleHubAfterTravelFrame);

}  // namespace
