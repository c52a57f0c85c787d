/*
 * Keeps one copy of a save document, wrapped in JSON with its time and checksum, in a file beside
 * the preference store's own or, when the store has no file path, under a key in the store. Keep
 * looks at the present copy first, and Read returns one only if its fields and checksum hold, so a
 * damaged copy counts as none and Keep writes over it.
 */
#include "persistence/LastGoodCopy.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/prefs/PrefStore.h"
#include "persistence/DocumentLimits.h"
#include "persistence/SaveChecksum.h"

LastGoodCopy::LastGoodCopy(engine::PrefStore& s, std::string_view saveKey)
    : store(s), key(std::string(saveKey) + ".lastGood") {
    if (!store.FilePath().empty()) file = store.FilePath().parent_path() / kFileName;
}

bool LastGoodCopy::Keep(std::string_view document, std::int64_t now) {
    // The same document again writes nothing, so keptAt stays at the earlier time.
    if (const auto current = Read(); current && current->document == document) return true;
    nlohmann::ordered_json copy = nlohmann::ordered_json::object();
    copy["format"] = SaveChecksum::kFormat;
    copy["keptAt"] = now;
    // Describe gives JSON text; parsing it nests the checksum as a value, which Read dumps back to
    // text for Matches.
    copy["check"] = nlohmann::ordered_json::parse(SaveChecksum::Describe(document));
    copy["document"] = std::string(document);
    // Text the loader took as it was is valid UTF-8, so this dump cannot fail.
    const std::string text = copy.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (file.empty()) {
        store.Set(key, text);
        return true;
    }
    std::string error;
    if (engine::AtomicFile::Write(file, text, error)) return true;
    engine::Log::Warning("Player save: the last good copy could not be kept (" + error + ")");
    return false;
}

std::optional<LastGoodCopy::Copy> LastGoodCopy::Read() const {
    std::optional<std::string> text;
    if (file.empty()) {
        if (std::string value = store.Get(key); !value.empty()) text = std::move(value);
    } else {
        // The copy holds one document and a little more.
        text = engine::AtomicFile::Read(file, 2 * DocumentLimits::kMaxBytes + 4096);
    }
    if (!text) return std::nullopt;
    const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // Each contains comes before its [] because indexing a const object with an absent key is
    // undefined in this library.
    if (!json.is_object() || !json.contains("document") || !json["document"].is_string() ||
        !json.contains("check") || !json.contains("keptAt") || !json["keptAt"].is_number_integer())
        return std::nullopt;
    Copy copy{json["document"].get<std::string>(), json["keptAt"].get<std::int64_t>()};
    if (SaveChecksum::Matches(json["check"].dump(), copy.document) != true) return std::nullopt;
    return copy;
}
