#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}

// A copy of the last saved document that loaded cleanly and kept its sums, so that a damaged or
// partial document, or a damaged store file, restores the player from it instead of from nothing.
// Beside a store file it is a file of its own (prefs.lastgood.json, replaced atomically), which
// outlives damage to the store; for a store in memory it is a key of the store.
class LastGoodCopy {
public:
    static constexpr std::string_view kFileName = "prefs.lastgood.json";

    struct Copy {
        std::string document;
        std::int64_t keptAt = 0;  // file time of the load that kept it
    };

    LastGoodCopy(engine::PrefStore& store, std::string_view saveKey);

    // Keeps `document` unless the copy already holds it. False (logged) when it could not be kept.
    bool Keep(std::string_view document, std::int64_t now);
    // The copy, when there is one whose checksum holds.
    std::optional<Copy> Read() const;

private:
    engine::PrefStore& store;
    std::string key;
    std::filesystem::path file;
};
