// pyrehunt_soak: the autopilot plays a new game headless for many simulated hours while SoakChecker
// checks every frame; at the end the game quits (which saves) and the saved document must hold the
// same witches. Every so often the game is paused and resumed, as a phone does, which saves: each
// such document must hold the witches the running game holds, and the save must not change them.
// With --game, each document saved at a pause is also reloaded into a fresh game (the real binary)
// which must hold the same progress; and the document of every frame is sorted by the state a reload
// starts from (location, level, witches left, tutorial, carried witches): one document of each
// such state is reloaded and autoplayed, and must clear a further location within --reload-seconds.
// Exit 0 when every rule held, 1 at the first broken one, 2 on a bad argument.
//
//   pyrehunt_soak [--hours H] [--seed N] [--game PATH [--reload-limit N] [--reload-seconds S]
//                 [--skip-tutorial-reloads]]
//   (default: 1 hour, every reload state; 24 hours for the long soak)

#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SoakChecker.h"
#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "core/DependencyContainer.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/SaveChecksum.h"
#include "persistence/SaveInvariants.h"
#include "tutorial/TutorialController.h"

namespace {

// Simulated seconds between two pauses; odd, so that pauses fall in every phase of play.
constexpr double kPauseEverySeconds = 37.0;

int CoinTotal(const PlayerData& record) {
    for (const InventoryItem& item : record.PlayerInventory.InventoryItems()) {
        if (item.ResourceType == ResourceType::Coin) return item.Total;
    }
    return 0;
}

// The report of the real game started on a data folder that holds `document`, run headless for
// `seconds` (with the autopilot when asked); nothing when it did not end normally.
std::optional<nlohmann::json> Reload(const std::string& game, const std::string& document, double seconds,
                                     bool autoplay) {
    char folderTemplate[] = "/tmp/pyrehunt-soak-reload-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) return std::nullopt;
    const std::filesystem::path dir = folderTemplate;
    {
        engine::PrefStore store(dir);
        store.Set("_playerSave_template", document);
        store.Set("_playerSave_template.check", SaveChecksum::Describe(document));
        if (!store.Flush()) return std::nullopt;
    }
    const std::string report = (dir / "report.json").string();
    const std::string s = std::to_string(seconds);
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(game.c_str(), game.c_str(), "--headless", "--seconds", s.c_str(), "--data-dir", dir.c_str(),
              "--report", report.c_str(), autoplay ? "--autoplay" : static_cast<char*>(nullptr),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::optional<nlohmann::json> json;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(report);
        auto parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_object()) json = std::move(parsed);
    }
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    return json;
}

// The state a reloaded game starts from: documents alike in it reload into the same location.
std::string ReloadState(const PlayerData& data, bool tutorialCompleted) {
    const PlayerLevel& level = data.PlayerWorld.PlayerLevel;
    int carried = 0;
    for (const InventoryItem& item : data.PlayerInventory.InventoryItems()) {
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            carried += item.Count;
    }
    return std::to_string(static_cast<int>(level.WorldType)) + "/" + std::to_string(level.WorldLevel) + "/" +
           std::to_string(level.RemainingWitches) + "/" +
           (data.PlayerWorld.IsUsedTeleportToWitches ? "t" : "-") + (tutorialCompleted ? "T" : "-") +
           (carried > 0 ? "c" : "-");
}

// What the reloaded game must show of a document: its world (moved on when no witch was left) and
// coins.
std::string Expected(const PlayerData& data) {
    const PlayerLevel& level = data.PlayerWorld.PlayerLevel;
    const int coins = data.PlayerInventory.GetResourceCount(ResourceType::Coin);
    if (level.RemainingWitches == 0)
        return "level " + std::to_string(level.WorldLevel + 1) + ", coins " + std::to_string(coins);
    return "level " + std::to_string(level.WorldLevel) + ", witches " +
           std::to_string(level.RemainingWitches) + ", coins " + std::to_string(coins);
}

std::string Shown(const nlohmann::json& report, bool cleared) {
    const auto& player = report["player"];
    if (cleared)
        return "level " + std::to_string(player.value("worldLevel", 0)) + ", coins " +
               std::to_string(player.value("coins", 0));
    return "level " + std::to_string(player.value("worldLevel", 0)) + ", witches " +
           std::to_string(player.value("remainingWitches", 0)) + ", coins " +
           std::to_string(player.value("coins", 0));
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 1.0;
    std::uint32_t seed = 20261222;
    std::string game;
    long reloadLimit = -1;
    bool skipTutorialReloads = false;
    double reloadSeconds = 900.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--game" && i + 1 < argc) {
            game = argv[++i];
        } else if (arg == "--skip-tutorial-reloads") {
            // The autopilot does not finish the tutorial's upgrade step from the hub (it buys the
            // cheapest upgrade, not the step's); a player does. CI leaves those states out.
            skipTutorialReloads = true;
        } else if ((arg == "--hours" || arg == "--seed" || arg == "--reload-limit" ||
                    arg == "--reload-seconds") &&
                   i + 1 < argc) {
            try {
                const std::string value = argv[++i];
                if (arg == "--hours") {
                    hours = std::stod(value);
                } else if (arg == "--reload-limit") {
                    reloadLimit = std::stol(value);
                } else if (arg == "--reload-seconds") {
                    reloadSeconds = std::stod(value);
                } else {
                    seed = static_cast<std::uint32_t>(std::stoul(value));
                }
            } catch (const std::exception&) {
                std::cerr << "pyrehunt_soak: " << arg << " wants a number\n";
                return 2;
            }
        } else {
            std::cerr << "usage: pyrehunt_soak [--hours H] [--seed N] [--game PATH [--reload-limit N] "
                         "[--reload-seconds S] [--skip-tutorial-reloads]]\n";
            return 2;
        }
    }
    if (!(hours > 0.0 && hours <= 24.0 * 7)) {
        std::cerr << "pyrehunt_soak: --hours must lie in (0, 168]\n";
        return 2;
    }

    const std::time_t wallStart = std::time(nullptr);
    GameSession::Options options;
    options.inMemoryPrefs = true;
    options.autoplay = true;
    options.seed = seed;
    GameSession session(options);
    SoakChecker checker(session);
    const float step = engine::Clock::kFixedStep;
    const long long frames = static_cast<long long>(hours * 3600.0 / step);
    const long long pauseEvery = static_cast<long long>(kPauseEverySeconds / step);
    const PlayerStorage& storage = session.Assets().playerStorage;
    int pauses = 0;
    int pauseReloads = 0;
    // One document per reload state, in the order the states were reached; with the frame it is from.
    std::map<std::string, std::size_t> stateIndex;
    std::vector<std::pair<std::string, double>> stateDocuments;
    long long documentsSeen = 0;
    std::set<std::string> skippedStates;
    for (long long frame = 0; frame < frames; ++frame) {
        session.Step(step, step);
        if (!game.empty() && storage.ConcretePlayerData) {
            // Every frame's document: any of them may be the last a player's game wrote.
            const std::string document = storage.DocumentNow();
            ++documentsSeen;
            PlayerData data;
            if (!PlayerDataDocument::Read(document, data)) {
                std::cerr << "pyrehunt_soak: the document of frame " << frame << " does not load\n";
                return 1;
            }
            const std::string state = ReloadState(data, storage.IsTutorialCompleted());
            if (skipTutorialReloads && !storage.IsTutorialCompleted()) {
                skippedStates.insert(state);
            } else if (stateIndex.emplace(state, stateDocuments.size()).second)
                stateDocuments.emplace_back(document, session.Scene().Time().Time());
        }
        const auto broken = checker.Check();
        if (!broken.empty()) {
            std::cerr << "pyrehunt_soak: at " << session.Scene().Time().Time() << " s (frame " << frame
                      << "):\n";
            for (const std::string& line : broken)
                std::cerr << "  " << line << "\n";
            return 1;
        }
        if ((frame + 1) % pauseEvery == 0) {
            const PlayerData& record = *storage.ConcretePlayerData;
            const int coinsBefore = CoinTotal(record);
            session.Pause(true);
            session.Pause(false);
            checker.CountCoinsGiven(CoinTotal(record) - coinsBefore);
            ++pauses;
            PlayerData document;
            if (!PlayerDataDocument::Read(session.Assets().Prefs().Get(storage.saveKeyString), document)) {
                std::cerr << "pyrehunt_soak: the document saved at a pause does not load\n";
                return 1;
            }
            const int held = checker.WitchesCounted();
            if (SaveInvariants::WitchesAccounted(document) != held ||
                !SaveInvariants::Check(document).empty()) {
                std::cerr << "pyrehunt_soak: at " << session.Scene().Time().Time()
                          << " s the document saved at a pause holds "
                          << SaveInvariants::WitchesAccounted(document) << " witches, the game " << held
                          << "\n";
                return 1;
            }
            if (!game.empty()) {
                // The same document in a fresh game: nobody plays, the progress is what was saved.
                const std::string text = session.Assets().Prefs().Get(storage.saveKeyString);
                const auto report = Reload(game, text, 2.5, /*autoplay=*/false);
                const bool cleared = document.PlayerWorld.PlayerLevel.RemainingWitches == 0;
                if (!report || Shown(*report, cleared) != Expected(document)) {
                    std::cerr << "pyrehunt_soak: at " << session.Scene().Time().Time()
                              << " s the document saved at a pause reloads into a game with "
                              << (report ? Shown(*report, cleared) : std::string("no report")) << ", not "
                              << Expected(document) << "\n";
                    return 1;
                }
                ++pauseReloads;
            }
        }
    }
    const int witches = checker.WitchesCounted();
    const PlayerData& record = *storage.ConcretePlayerData;
    const int worldLevel = record.PlayerWorld.PlayerLevel.WorldLevel;
    const int coins = record.PlayerInventory.GetResourceCount(ResourceType::Coin);
    session.Quit();

    const std::string saved = session.Assets().Prefs().Get(session.Assets().playerStorage.saveKeyString);
    PlayerData document;
    if (!PlayerDataDocument::Read(saved, document)) {
        std::cerr << "pyrehunt_soak: the saved document does not load\n";
        return 1;
    }
    for (const std::string& line : SaveInvariants::Check(document)) {
        std::cerr << "pyrehunt_soak: saved document: " << line << "\n";
        return 1;
    }
    if (SaveInvariants::WitchesAccounted(document) != witches) {
        std::cerr << "pyrehunt_soak: the saved document holds " << SaveInvariants::WitchesAccounted(document)
                  << " witches, the game " << witches << "\n";
        return 1;
    }
    // Each state a reload can start from must lead on to a further cleared location.
    std::size_t reloaded = 0;
    if (!game.empty()) {
        const std::size_t count = stateDocuments.size();
        const std::size_t limit = reloadLimit < 0 ? count : std::min<std::size_t>(count, reloadLimit);
        for (std::size_t k = 0; k < limit; ++k) {
            // Spread over the whole run when limited.
            const std::size_t i = limit == count ? k : k * count / limit;
            const auto& [document, at] = stateDocuments[i];
            const auto report = Reload(game, document, reloadSeconds, /*autoplay=*/true);
            PlayerData data;
            PlayerDataDocument::Read(document, data);
            // The level it starts at: one on when the document's location had no witch left.
            const PlayerLevel& level = data.PlayerWorld.PlayerLevel;
            const int start = level.WorldLevel + (level.RemainingWitches == 0 ? 1 : 0);
            if (!report || (*report)["player"].value("worldLevel", 0) <= start) {
                const std::string kept = "/tmp/pyrehunt-soak-stuck-" + std::to_string(::getpid()) + ".json";
                std::ofstream(kept) << document;
                std::cerr << "pyrehunt_soak: the document of " << at
                          << " s reloads into a game that clears no "
                          << "location in " << reloadSeconds << " s of autoplay; it is kept in " << kept
                          << "\n";
                return 1;
            }
            ++reloaded;
        }
    }
    std::cout << "pyrehunt_soak: " << hours << " simulated hours (" << frames
              << " frames) held every rule in " << std::difftime(std::time(nullptr), wallStart) << " s ("
              << CpuSeconds() << " CPU s), " << pauses << " pauses; world level " << worldLevel
              << ", witches accounted " << witches << ", coins held " << coins << ", coins thrown out "
              << checker.CoinsEarned() << "\n";
    if (!game.empty()) {
        std::cout << "pyrehunt_soak: " << pauseReloads << " pause documents reloaded as saved; "
                  << documentsSeen << " frame documents in " << stateDocuments.size() + skippedStates.size()
                  << " reload states (" << skippedStates.size() << " of the tutorial left out), " << reloaded
                  << " of them reloaded and autoplayed, each clearing a further location within "
                  << reloadSeconds << " s\n";
    }
    return 0;
}
