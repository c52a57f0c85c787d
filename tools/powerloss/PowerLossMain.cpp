// pyrehunt_powerloss: saves the player through the game's own store while the disk misbehaves, at
// every point of a save in turn and at random points after that. An SQLite VFS under the store
// (FaultVfs) either fails one file operation with an I/O error or a full disk, or cuts the power
// there (every write not yet synced is dropped). After each trial the store must open undamaged, the
// document must be the old one or the new one, whole, and a save that was not kept must have been
// said in the log; a save that reported success must be there, unless the power went before a fast
// (unsynced) one reached the disk.
// Exit 0 when every trial held, 1 at the first that did not, 2 on a bad argument.
//
//   pyrehunt_powerloss [--rounds N] [--seed S]     (default 300 random trials; 20000 for the long run)

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "FaultVfs.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/PlayerStorage.h"

namespace {

// The player storage wired as the game wires it, on a store in `dir`.
struct Game {
    explicit Game(const std::filesystem::path& dir) : store(dir) {
        game.gameParameters.Balance.playerStorageSO = &storage;
        game.gameParameters.Balance.witcherCountCurve = engine::Curve::Linear({{1.0f, 7.0f}, {10.0f, 16.0f}});
        game.gameParameters.orderWorlds = {WorldType::Level_01, WorldType::Level_02};
        storage.gameStorageSO = &game;
        storage.dependencyContainerSO = &registry;
        storage.prefStore = &store;
        storage.clock = &clock;
    }
    engine::PrefStore store;
    engine::Clock clock;
    GameStorage game;
    DependencyContainer registry;
    PlayerStorage storage;
};

// A record of `cages` cages (a bigger document spans more pages) that keeps its sums.
PlayerData Record(int cages, int coins) {
    PlayerData data;
    data.PlayerInventory.AddResourceSilently(ResourceType::Coin, coins);
    data.PlayerWorld.PlayerLevel.WorldType = WorldType::Level_01;
    data.PlayerWorld.PlayerLevel.WorldLevel = 2 + coins % 5;
    data.PlayerWorld.PlayerLevel.RemainingWitches = 4;
    for (int id = 0; id < cages; ++id) {
        PlayerCage& cage = data.PlayerWorld.GetCageData(id);
        cage.AddPrisoner(ResourceType::Witch_Wolf);
        data.PlayerWorld.GetZoneData(id, ZoneType::Cage).Config(id, true);
    }
    return data;
}

enum class Fault { IoError, DiskFull, PowerCut };
const char* Name(Fault fault) {
    return fault == Fault::IoError ? "I/O error" : fault == Fault::DiskFull ? "full disk" : "power cut";
}

struct Counts {
    long trials = 0;
    long points = 0;
    long faults = 0;
    long oldKept = 0;
    long newKept = 0;
};

// One trial: document A saved and closed; then the game loads it, changes the record to B and saves
// (`saves` times, each a little further) with the fault armed at `point`; then the store is reopened.
bool Trial(FaultVfs& vfs, Fault fault, long point, bool fast, int cages, Counts& counts, std::string& why) {
    char folderTemplate[] = "/tmp/pyrehunt-powerloss-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        why = "cannot make a folder";
        return false;
    }
    const std::filesystem::path dir = folderTemplate;
    vfs.ForgetFiles();
    std::string oldDocument;
    std::string newDocument;
    {
        Game setup(dir);
        setup.storage.ConcretePlayerData = Record(cages, 10);
        setup.storage.SavePlayer();
        oldDocument = setup.store.Get(setup.storage.saveKeyString);
    }
    bool reported = false;
    bool saveReportedKept = false;
    int logged = 0;
    {
        Game game(dir);
        game.storage.LoadPlayer();
        *game.storage.ConcretePlayerData = Record(cages + 1, 20);
        const auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view) {
            logged += level == engine::LogLevel::Error ? 1 : 0;
        });
        if (fault == Fault::PowerCut) {
            vfs.CutPowerAt(point);
        } else {
            vfs.FailAt(point, fault == Fault::IoError ? SQLITE_IOERR_WRITE : SQLITE_FULL);
        }
        if (fast) {
            game.storage.SaveDuringPlay();
        } else {
            game.storage.SavePlayer();
        }
        newDocument = game.store.Get(game.storage.saveKeyString);
        saveReportedKept = !game.store.HasUnsavedChanges() && !vfs.PowerCut();
        reported = logged > 0;
        counts.points = std::max(counts.points, vfs.Operations());
        // A cut after the save still takes what was never synced with it.
        if (fault == Fault::PowerCut && !vfs.PowerCut()) vfs.CutPowerAt(1);
        const bool cut = fault == Fault::PowerCut;
        if (!cut) vfs.Disarm();
        engine::Log::SetSink(previous);
        // Closing: with the power gone, nothing more reaches the disk.
        (void)cut;
    }
    if (fault == Fault::PowerCut) {
        if (!vfs.PowerCut()) {
            // The cut armed after the save met no further operation: cut now.
            vfs.CutPowerAt(0);
        }
        vfs.Restore();
    }
    vfs.Disarm();
    counts.faults = vfs.FaultsInjected();
    ++counts.trials;

    bool ok = true;
    {
        Game reopened(dir);
        const auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        const std::string found = reopened.store.Get(reopened.storage.saveKeyString);
        reopened.storage.LoadPlayer();
        engine::Log::SetSink(previous);
        const bool wasFailed = !saveReportedKept;
        if (!reopened.store.IsPersistent() || !reopened.store.MovedAside().empty()) {
            why = "the store did not open undamaged";
            ok = false;
        } else if (found != oldDocument && found != newDocument) {
            why = "the document is neither the old one nor the new one (" + std::to_string(found.size()) +
                  " bytes)";
            ok = false;
        } else if (PlayerDataDocument::Write(*reopened.storage.ConcretePlayerData) != found) {
            why = "the document did not load as it was";
            ok = false;
        } else if (found == oldDocument && saveReportedKept && !(fast && fault == Fault::PowerCut)) {
            why = "a save that reported success is gone";
            ok = false;
        } else if (found == oldDocument && wasFailed && !reported && fault != Fault::PowerCut) {
            why = "a save that failed was not said";
            ok = false;
        }
        (found == oldDocument ? counts.oldKept : counts.newKept) += 1;
    }
    std::error_code error;
    if (ok)
        std::filesystem::remove_all(dir, error);
    else
        why += "; the folder is kept: " + dir.string();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = 300;
    unsigned seed = 20270102;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "usage: pyrehunt_powerloss [--rounds N] [--seed S]\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--rounds") {
            rounds = std::atol(value.c_str());
        } else if (arg == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            std::cerr << "pyrehunt_powerloss: unknown option " << arg << "\n";
            return 2;
        }
    }
    if (rounds < 0 || rounds > 10'000'000) {
        std::cerr << "usage: pyrehunt_powerloss [--rounds N] [--seed S]\n";
        return 2;
    }
    FaultVfs& vfs = FaultVfs::Install();
    Counts counts;
    std::string why;
    // How many file operations a save makes, unharmed, for each kind and size of save.
    const auto operationsOf = [&](bool fast, int cages) {
        Counts scratch;
        vfs.FailAt(-1, SQLITE_OK);
        std::string ignored;
        Trial(vfs, Fault::IoError, -1, fast, cages, scratch, ignored);
        return scratch.points;
    };
    const Fault faults[] = {Fault::IoError, Fault::DiskFull, Fault::PowerCut};
    // Every point of a small and a large save, synced and fast.
    for (const int cages : {1, 80}) {
        for (const bool fast : {false, true}) {
            const long points = operationsOf(fast, cages);
            for (const Fault fault : faults) {
                for (long point = 1; point <= points + 1; ++point) {
                    if (!Trial(vfs, fault, point, fast, cages, counts, why)) {
                        std::cerr << "pyrehunt_powerloss: " << Name(fault) << " at operation " << point
                                  << " of a " << (fast ? "fast" : "synced") << " save (" << cages
                                  << " cages): " << why << "\n";
                        return 1;
                    }
                }
            }
        }
    }
    const long exhaustive = counts.trials;
    std::mt19937 random(seed);
    for (long round = 0; round < rounds; ++round) {
        const int cages = std::uniform_int_distribution<int>(0, 200)(random);
        const bool fast = random() % 2 == 0;
        const Fault fault = faults[random() % 3];
        const long point = std::uniform_int_distribution<long>(1, 60)(random);
        if (!Trial(vfs, fault, point, fast, cages, counts, why)) {
            std::cerr << "pyrehunt_powerloss: random trial " << round << ": " << Name(fault)
                      << " at operation " << point << " of a " << (fast ? "fast" : "synced") << " save ("
                      << cages << " cages): " << why << "\n";
            return 1;
        }
    }
    std::cout << "pyrehunt_powerloss: " << counts.trials << " trials (" << exhaustive
              << " at every point of a save, " << rounds << " at random points), " << counts.faults
              << " faults injected; the store opened whole every time, the old document kept "
              << counts.oldKept << " times, the new one " << counts.newKept
              << " times, nothing lost or half-written\n";
    return 0;
}
