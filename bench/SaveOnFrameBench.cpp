#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerStorage.h"
#include "persistence/SaveScheduler.h"

namespace {

// What a save during play costs the frame it runs in: the record changes between saves (a zone
// bought, coins gained), so every save serialises, checksums and commits a new document. The store is
// a real file in the temp folder; the fast commit skips the disk sync, the synced one (pause, quit)
// waits for it. The frame budget for a play save is 0.5 ms.
struct SaveRig {
    SaveRig()
        : dir(std::filesystem::temp_directory_path() / ("pyrehunt-bench-save-" + std::to_string(::getpid()))),
          store((std::filesystem::remove_all(dir), dir)) {
        game.gameParameters.Balance.playerStorageSO = &storage;
        storage.gameStorageSO = &game;
        storage.dependencyContainerSO = &registry;
        storage.prefStore = &store;
        storage.clock = &clock;
        PlayerData& data = storage.ConcretePlayerData.emplace();
        // Late game: 50 cages, zones and pillars.
        for (int id = 0; id < 50; ++id) {
            PlayerCage& cage = data.PlayerWorld.GetCageData(id);
            for (int n = 0; n < 6; ++n)
                cage.AddPrisoner(static_cast<ResourceType>(1 + n % 4));
            data.PlayerWorld.GetZoneData(id, id % 2 == 0 ? ZoneType::Cage : ZoneType::Fire).Config(id, true);
            PlayerFire& fire = data.PlayerWorld.GetFireData(id);
            for (int n = 0; n < 20; ++n)
                fire.AddLevel();
        }
    }
    ~SaveRig() { std::filesystem::remove_all(dir); }

    void Change() { storage.ConcretePlayerData->PlayerInventory.AddResourceSilently(ResourceType::Coin, 1); }

    std::filesystem::path dir;
    engine::PrefStore store;
    engine::Clock clock;
    GameStorage game;
    DependencyContainer registry;
    PlayerStorage storage;
};

void BM_SaveDuringPlayOnTheFrame(benchmark::State& state) {
    SaveRig rig;
    for (auto _ : state) {
        rig.Change();
        rig.storage.SaveDuringPlay();
    }
    state.counters["docBytes"] = static_cast<double>(rig.store.Get(rig.storage.saveKeyString).size());
}
BENCHMARK(BM_SaveDuringPlayOnTheFrame)->Unit(benchmark::kMicrosecond);

// The pause and quit save, for comparison: it waits for the disk.
void BM_SaveAtPauseSynced(benchmark::State& state) {
    SaveRig rig;
    for (auto _ : state) {
        rig.Change();
        rig.storage.SavePlayer();
    }
}
BENCHMARK(BM_SaveAtPauseSynced)->Unit(benchmark::kMicrosecond);

// A frame end without a save: the scheduler's look at the record.
void BM_SchedulerFrameWithoutSave(benchmark::State& state) {
    SaveRig rig;
    SaveScheduler scheduler(rig.storage);
    scheduler.AfterFrame(0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(scheduler.AfterFrame(0.0f));
}
BENCHMARK(BM_SchedulerFrameWithoutSave);

}  // namespace
