/*
 * Times saving and loading one large player record, against a store in memory and against one in a
 * folder on disk. LargeRecord makes the data, Rig connects a PlayerStorage to the given store, and
 * Save and Load hold the loops. The load from file has its own loop, because there the opening of
 * the store is part of the cost. The store is declared before the Rig that points to it, and the
 * folder before the store, so they are destroyed in the safe order.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/PlayerStorage.h"

namespace {

// A late-game record: 50 cages with four witch kinds each, 50 zones and 50 pillars.
PlayerData LargeRecord() {
    PlayerData data;
    const ResourceType kinds[] = {ResourceType::Witch_Deer, ResourceType::Witch_Demon,
                                  ResourceType::Witch_Wizard, ResourceType::Witch_Wolf};
    data.PlayerInventory.AddResource(ResourceType::Coin, 123456);
    data.PlayerInventory.AddResource(ResourceType::Torch, 3);
    for (ResourceType kind : kinds)
        data.PlayerInventory.AddResource(kind, 4);
    for (int i = 0; i < 4; ++i)
        data.PlayerPropertiesValues.UpgradeProperty(static_cast<PlayerPropertyType>(i), 7);
    PlayerWorld& world = data.PlayerWorld;
    world.SetCompletedTeleportToWitches();
    world.PlayerLevel.SetWorld(WorldType::Level_04, 18);
    // Each cage gets 12 prisoners, three of each kind. Zones alternate between Cage for even ids
    // and Fire for odd ones, so id 7 gives a Fire zone with Config(70, true).
    for (int id = 0; id < 50; ++id) {
        PlayerCage& cage = world.GetCageData(id);
        for (ResourceType kind : kinds) {
            for (int n = 0; n < 3; ++n)
                cage.AddPrisoner(kind);
        }
        world.GetZoneData(id, id % 2 == 0 ? ZoneType::Cage : ZoneType::Fire).Config(id * 10, id < 40);
        PlayerFire& fire = world.GetFireData(id);
        // Pillar id gets id levels, from none to 49, so the records differ in content.
        for (int n = 0; n < id; ++n)
            fire.AddLevel();
        fire.Config(id % 3 == 0, kinds[id % 4]);
    }
    return data;
}

// The storage wired as the game wires it, on the given store.
struct Rig {
    // The storage keeps pointers to its sibling members and to the store, so a Rig must stay where
    // it was built and the store must outlive it.
    explicit Rig(engine::PrefStore& store) {
        game.gameParameters.Balance.playerStorageSO = &storage;
        storage.gameStorageSO = &game;
        storage.dependencyContainerSO = &registry;
        storage.prefStore = &store;
        storage.clock = &clock;
    }
    engine::Clock clock;
    GameStorage game;
    DependencyContainer registry;
    PlayerStorage storage;
};

// A folder of its own under the temp folder, removed afterwards.
struct BenchDir {
    // The process id keeps two runs at the same time apart; anything left under that name is
    // cleared first. Within one process the path is the same each time, so only one BenchDir may
    // be alive at once.
    BenchDir()
        : path(std::filesystem::temp_directory_path() / ("pyrehunt-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void Save(benchmark::State& state, engine::PrefStore& store) {
    Rig rig(store);
    rig.storage.ConcretePlayerData = LargeRecord();
    for (auto _ : state)
        rig.storage.SavePlayer();
    // Read back from the store after the loop, so it shows the size of the document that was
    // saved.
    state.counters["docBytes"] = static_cast<double>(store.Get(rig.storage.saveKeyString).size());
}

void Load(benchmark::State& state, engine::PrefStore& store) {
    Rig rig(store);
    // The document is put straight under the key that LoadPlayer reads, without going through
    // SavePlayer.
    store.Set(rig.storage.saveKeyString, PlayerDataDocument::Write(LargeRecord()));
    for (auto _ : state) {
        rig.storage.LoadPlayer();
        benchmark::DoNotOptimize(rig.storage.ConcretePlayerData->PlayerWorld.PlayerFires().size());
    }
}

void BM_SaveLargeRecordInMemory(benchmark::State& state) {
    engine::PrefStore store;
    Save(state, store);
}
BENCHMARK(BM_SaveLargeRecordInMemory);

void BM_LoadLargeRecordInMemory(benchmark::State& state) {
    engine::PrefStore store;
    Load(state, store);
}
BENCHMARK(BM_LoadLargeRecordInMemory);

// Every save is one committed transaction in the WAL file.
void BM_SaveLargeRecordToFile(benchmark::State& state) {
    BenchDir dir;
    engine::PrefStore store(dir.path);
    Save(state, store);
}
BENCHMARK(BM_SaveLargeRecordToFile)->Unit(benchmark::kMicrosecond);

void BM_LoadLargeRecordFromFile(benchmark::State& state) {
    BenchDir dir;
    {
        // This block closes the writing store before the timed loop opens the same folder.
        engine::PrefStore store(dir.path);
        Rig rig(store);
        rig.storage.ConcretePlayerData = LargeRecord();
        rig.storage.SavePlayer();
    }
    // What a start-up pays: open the file, read it, parse the record.
    for (auto _ : state) {
        // Store and Rig are made anew in each pass, so their construction and destruction are
        // timed too.
        engine::PrefStore store(dir.path);
        Rig rig(store);
        rig.storage.LoadPlayer();
        benchmark::DoNotOptimize(rig.storage.ConcretePlayerData->PlayerWorld.PlayerCages().size());
    }
}
BENCHMARK(BM_LoadLargeRecordFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
