// pyrehunt_kill: runs the real game with the autopilot on one data folder, kills it with SIGKILL at
// random moments (start-up, play, the saves at quit) and starts it again, round after round. After
// every round the store must open, the saved document must load and keep its sums, and its progress
// must be no older than the last save that completed and no more than the game could have earned.
// The witches caught and put into cages, and the coins ever gained, must stay within what the
// cleared locations and the completed burnings can give. Every 8th round and after the last, a copy
// of the folder is reloaded and autoplayed: it must clear a further location within 900 s.
// Exit 0 when every round held, 1 at the first that did not, 2 on a bad argument.
//
//   pyrehunt_kill --game PATH [--rounds N] [--seed S]     (default 30 rounds; 1000 for the long run)

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/GameStorageContent.h"
#include "core/GameStorage.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/PlayerStorage.h"
#include "persistence/SaveInvariants.h"

namespace {

constexpr const char* kSaveKey = "_playerSave_template";

// The figures that only grow in play.
struct Progress {
    int worldLevel = 1;
    long long coinsEver = 0;
    long long witchesLoaded = 0;
    long long burnings = 0;

    static Progress Of(const PlayerData& data) {
        Progress p;
        p.worldLevel = data.PlayerWorld.PlayerLevel.WorldLevel;
        for (const InventoryItem& item : data.PlayerInventory.InventoryItems()) {
            if (item.ResourceType == ResourceType::Coin) p.coinsEver = item.Total;
        }
        for (const PlayerCage& cage : data.PlayerWorld.PlayerCages())
            p.witchesLoaded += cage.TotalLoaded;
        for (const PlayerFire& fire : data.PlayerWorld.PlayerFires())
            p.burnings += fire.TotalPlaced;
        return p;
    }
};

// The saved document as another program finds it, or why the store is unusable.
bool ReadStore(const std::filesystem::path& file, std::optional<std::string>& document, std::string& why) {
    document.reset();
    if (!std::filesystem::exists(file)) return true;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = "the store does not open: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return false;
    }
    bool ok = true;
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (sqlite3_step(check) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
        why = "the store fails its integrity check";
        ok = false;
    }
    sqlite3_finalize(check);
    sqlite3_stmt* select = nullptr;
    if (ok &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(select, 1, kSaveKey, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) {
            document = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                   sqlite3_column_bytes(select, 0));
        }
    } else if (ok) {
        why = "the store has no readable table: " + std::string(sqlite3_errmsg(db));
        ok = false;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return ok;
}

// Starts the game; the child's output goes nowhere.
pid_t StartGame(const std::string& game, const std::string& dir, int seconds,
                const std::string& report = {}) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    const std::string s = std::to_string(seconds);
    execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--seconds", s.c_str(), "--data-dir",
          dir.c_str(), report.empty() ? static_cast<char*>(nullptr) : "--report", report.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
}

// What the game's balance lets a record hold at most: witches from the locations up to its level,
// coins from its pillars' completed burnings (plus the tutorial's top-ups, 25 at a save).
struct Ceilings {
    Ceilings() { GameStorageContent::Fill(game, storage); }

    long long Witches(const PlayerData& data) const {
        long long witches = 0;
        const Balance& balance = game.GameParameters().Balance;
        for (int level = 1; level <= data.PlayerWorld.PlayerLevel.WorldLevel; ++level)
            witches += static_cast<long long>(balance.witcherCountCurve.Evaluate(static_cast<float>(level)));
        return witches;
    }
    long long Coins(const PlayerData& data) const {
        long long coins = 0;
        const Balance& balance = game.GameParameters().Balance;
        for (const PlayerFire& fire : data.PlayerWorld.PlayerFires()) {
            for (int level = 1; level <= fire.TotalPlaced; ++level)
                coins += balance.GetPillarRewardCoinsByLevel(level);
        }
        return coins;
    }

    GameStorage game;
    PlayerStorage storage;
};

long long WitchesCaught(const PlayerData& data) {
    long long caught = 0;
    for (const InventoryItem& item : data.PlayerInventory.InventoryItems()) {
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            caught += item.Total;
    }
    return caught;
}

// Autoplays a copy of the folder: the world level it reached, or -1 when the run failed.
int LevelOnReload(const std::string& game, const std::filesystem::path& dir, int seconds) {
    const std::filesystem::path copy = dir.string() + "-reload";
    std::error_code error;
    std::filesystem::remove_all(copy, error);
    std::filesystem::create_directories(copy, error);
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.lastgood.json"}) {
        if (std::filesystem::exists(dir / name)) std::filesystem::copy_file(dir / name, copy / name, error);
    }
    const std::string report = (copy / "report.json").string();
    const pid_t pid = StartGame(game, copy.string(), seconds, report);
    int status = 0;
    waitpid(pid, &status, 0);
    int level = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(report);
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object() && json["player"].is_object()) level = json["player"].value("worldLevel", -1);
    }
    std::filesystem::remove_all(copy, error);
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game;
    int rounds = 30;
    unsigned seed = 20261223;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "usage: pyrehunt_kill --game PATH [--rounds N] [--seed S]\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--game") {
            game = value;
        } else if (arg == "--rounds") {
            rounds = std::atoi(value.c_str());
        } else if (arg == "--seed") {
            seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            std::cerr << "pyrehunt_kill: unknown option " << arg << "\n";
            return 2;
        }
    }
    if (game.empty() || rounds <= 0 || rounds > 100000) {
        std::cerr << "usage: pyrehunt_kill --game PATH [--rounds N] [--seed S]\n";
        return 2;
    }

    char folderTemplate[] = "/tmp/pyrehunt-kill-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) {
        std::cerr << "pyrehunt_kill: cannot make a data folder\n";
        return 1;
    }
    const std::filesystem::path dir = folderTemplate;
    const std::filesystem::path store = dir / "prefs.sqlite3";
    std::mt19937 random(seed);
    const Ceilings ceilings;
    constexpr int kReloadEvery = 8;
    constexpr int kReloadSeconds = 900;
    int reloads = 0;
    int topUpSaves = 0;
    std::optional<Progress> lastSaved;  // the last save known to have completed
    double secondsSinceSave = 0.0;
    double roundWallSeconds = 1.0;  // how long a whole round took last time: the span kills fall in
    int kills = 0;
    int completed = 0;
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        const int seconds = std::uniform_int_distribution<int>(2, 12)(random);
        // One round in four runs to its end and saves; the others die somewhere along the way.
        const bool kill = round % 4 != 0;
        const auto roundStart = std::chrono::steady_clock::now();
        const pid_t pid = StartGame(game, dir.string(), seconds);
        if (kill) {
            const double at = std::uniform_real_distribution<double>(0.0, roundWallSeconds * 1.1)(random);
            std::this_thread::sleep_for(std::chrono::duration<double>(at));
            ::kill(pid, SIGKILL);
        }
        int wait = 0;
        waitpid(pid, &wait, 0);
        const bool killed = WIFSIGNALED(wait) && WTERMSIG(wait) == SIGKILL;
        secondsSinceSave += seconds;
        const auto fail = [&](const std::string& why) {
            std::cerr << "pyrehunt_kill: round " << round << (killed ? " (killed)" : "") << ": " << why
                      << "\nthe data folder is kept: " << dir << "\n";
            status = 1;
        };
        if (killed) {
            ++kills;
        } else if (!WIFEXITED(wait) || WEXITSTATUS(wait) != 0) {
            fail("the game ended with status " + std::to_string(WIFEXITED(wait) ? WEXITSTATUS(wait) : -1));
            break;
        } else {
            ++completed;
            roundWallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - roundStart).count();
        }

        std::optional<std::string> document;
        std::string why;
        if (!ReadStore(store, document, why)) {
            fail(why);
            break;
        }
        if (!document) {
            if (lastSaved) fail("the saved document is gone");
            continue;
        }
        PlayerData data;
        if (!PlayerDataDocument::Read(*document, data, why)) {
            fail("the saved document does not load: " + why);
            break;
        }
        for (const std::string& line : SaveInvariants::Check(data))
            fail(line);
        if (status != 0) break;
        // A round quits with at most three saves that may top up a tutorial player's coins.
        topUpSaves += 3;
        long long loaded = 0;
        for (const PlayerCage& cage : data.PlayerWorld.PlayerCages())
            loaded += cage.TotalLoaded;
        if (WitchesCaught(data) > ceilings.Witches(data) || loaded > WitchesCaught(data)) {
            fail("more witches caught (" + std::to_string(WitchesCaught(data)) + ") or caged (" +
                 std::to_string(loaded) + ") than the locations held (" +
                 std::to_string(ceilings.Witches(data)) + ")");
            break;
        }
        if (Progress::Of(data).coinsEver > ceilings.Coins(data) + 25LL * topUpSaves) {
            fail("more coins gained (" + std::to_string(Progress::Of(data).coinsEver) +
                 ") than the burnings paid (" + std::to_string(ceilings.Coins(data)) + ")");
            break;
        }
        if ((round + 1) % kReloadEvery == 0 || round + 1 == rounds) {
            // The level the reload starts at: one on when the location had no witch left.
            const PlayerLevel& level = data.PlayerWorld.PlayerLevel;
            const int start = level.WorldLevel + (level.RemainingWitches == 0 ? 1 : 0);
            const int reached = LevelOnReload(game, dir, kReloadSeconds);
            ++reloads;
            if (reached <= start) {
                fail("the saved game, reloaded and autoplayed, cleared no location in " +
                     std::to_string(kReloadSeconds) + " s");
                break;
            }
        }
        const Progress now = Progress::Of(data);
        if (lastSaved) {
            const Progress& before = *lastSaved;
            if (now.worldLevel < before.worldLevel || now.coinsEver < before.coinsEver ||
                now.witchesLoaded < before.witchesLoaded || now.burnings < before.burnings) {
                fail("progress went back behind the last completed save");
                break;
            }
            // Generous ceilings: a location takes far more than 10 s, a burning pays far less than 100
            // coins a second (plus the tutorial's top-up at each of a quit's three saves).
            if (now.worldLevel > before.worldLevel + 1 + static_cast<int>(secondsSinceSave / 10.0) ||
                now.coinsEver > before.coinsEver + 75 + static_cast<long long>(100.0 * secondsSinceSave)) {
                fail("progress is more than the game could have earned");
                break;
            }
        }
        if (!killed) {
            lastSaved = now;
            secondsSinceSave = 0.0;
        } else if (lastSaved &&
                   (now.worldLevel != lastSaved->worldLevel || now.coinsEver != lastSaved->coinsEver)) {
            // Killed during the saves at quit: the new document is whole and is now the baseline.
            lastSaved = now;
            secondsSinceSave = 0.0;
        }
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double cpu = children.ru_utime.tv_sec + children.ru_stime.tv_sec +
                       (children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (status == 0) {
        std::cout << "pyrehunt_kill: " << rounds << " rounds (" << kills << " killed, " << completed
                  << " completed) left a whole store every time, within the game's ceilings; " << reloads
                  << " reloads each cleared a further location; " << wall << " s, " << cpu
                  << " CPU s in the game\n";
        std::filesystem::remove_all(dir);
    }
    return status;
}
