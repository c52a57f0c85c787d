// pyrehunt_soak: the autopilot plays a new game headless for many simulated hours while SoakChecker
// checks every frame; at the end the game quits (which saves) and the saved document must hold the
// same witches. Every so often the game is paused and resumed, as a phone does, which saves: each
// such document must hold the witches the running game holds, and the save must not change them.
// Exit 0 when every rule held, 1 at the first broken one, 2 on a bad argument.
//
//   pyrehunt_soak [--hours H] [--seed N]     (default: 1 hour; 24 for the long soak)

#include <ctime>
#include <iostream>
#include <string>

#include "SoakChecker.h"
#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/SaveInvariants.h"

namespace {

// Simulated seconds between two pauses; odd, so that pauses fall in every phase of play.
constexpr double kPauseEverySeconds = 37.0;

int CoinTotal(const PlayerData& record) {
    for (const InventoryItem& item : record.PlayerInventory.InventoryItems()) {
        if (item.ResourceType == ResourceType::Coin) return item.Total;
    }
    return 0;
}

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 1.0;
    std::uint32_t seed = 20261222;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--hours" || arg == "--seed") && i + 1 < argc) {
            try {
                const std::string value = argv[++i];
                if (arg == "--hours") {
                    hours = std::stod(value);
                } else {
                    seed = static_cast<std::uint32_t>(std::stoul(value));
                }
            } catch (const std::exception&) {
                std::cerr << "pyrehunt_soak: " << arg << " wants a number\n";
                return 2;
            }
        } else {
            std::cerr << "usage: pyrehunt_soak [--hours H] [--seed N]\n";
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
    for (long long frame = 0; frame < frames; ++frame) {
        session.Step(step, step);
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
    std::cout << "pyrehunt_soak: " << hours << " simulated hours (" << frames
              << " frames) held every rule in " << std::difftime(std::time(nullptr), wallStart) << " s ("
              << CpuSeconds() << " CPU s), " << pauses << " pauses; world level " << worldLevel
              << ", witches accounted " << witches << ", coins held " << coins << ", coins thrown out "
              << checker.CoinsEarned() << "\n";
    return 0;
}
