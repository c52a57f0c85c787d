#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "persistence/PlayerStorage.h"

namespace persistence_test {

// 2026-01-01 00:00:00 UTC as a file time.
constexpr std::int64_t kPinnedNow = 134116992000000000;
constexpr std::int64_t kTicksPerSecond = engine::Clock::kFileTimeTicksPerSecond;

// Collects log lines for the lifetime of the object.
class LogCapture {
public:
    LogCapture() {
        // The callback holds `this`, and the destructor puts the earlier sink back, so nested
        // captures must end in the reverse order of their creation.
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            lines.push_back({level, std::string(line)});
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }

    bool Contains(std::string_view fragment, engine::LogLevel atLeast = engine::LogLevel::Warning) const {
        for (const auto& [level, line] : lines) {
            if (level >= atLeast && line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t CountAtLeast(engine::LogLevel atLeast) const {
        std::size_t n = 0;
        for (const auto& entry : lines)
            n += entry.first >= atLeast ? 1 : 0;
        return n;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Log::Sink previous;
};

// A player storage wired the way the game wires it, on a given preference store and a pinned clock.
// World level N holds 6 + N witches; the locations follow Level_01 to Level_04.
struct StorageRig {
    explicit StorageRig(engine::PrefStore& store) : prefs(store) {
        clock.SetUtcSource([this] { return now; });
        game.gameParameters.Balance.playerStorageSO = &storage;
        game.gameParameters.Balance.witcherCountCurve = engine::Curve::Linear({{1.0f, 7.0f}, {10.0f, 16.0f}});
        game.gameParameters.orderWorlds = {WorldType::Level_01, WorldType::Level_02, WorldType::Level_03,
                                           WorldType::Level_04};
        storage.gameStorageSO = &game;
        storage.dependencyContainerSO = &registry;
        storage.prefStore = &prefs;
        storage.clock = &clock;
    }

    // Needs a LoadPlayer first, since there is no record to dereference before it.
    PlayerData& Record() { return *storage.ConcretePlayerData; }
    std::string Saved() const { return prefs.Get(storage.saveKeyString); }

    // The test owns the store and must keep it alive for as long as the rig.
    engine::PrefStore& prefs;
    std::int64_t now = kPinnedNow;
    engine::Clock clock;
    GameStorage game;
    DependencyContainer registry;
    // Declared last so that it is destroyed first, while the objects it points at still exist.
    PlayerStorage storage;
};

}  // namespace persistence_test
