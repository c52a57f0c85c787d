#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/JsonFieldReader.h"
#include "persistence/PlayerData.h"

// The saved document of the player record: one compact JSON object whose keys, their order and the
// integer encoding of the enumerations are fixed, because every earlier save must still load.
class PlayerDataDocument {
public:
    using Json = nlohmann::ordered_json;

    static std::string Write(const PlayerData& data);
    // The same into `text`, replacing what it held and keeping its buffer: saves during play reuse one.
    static void Write(const PlayerData& data, std::string& text);

    // Reads a document into `data`, which holds new-record values: missing keys keep them, unknown
    // keys are ignored, and a field of the wrong type or out of range keeps its value (logged).
    // False, with `data` untouched, when the text is not a JSON object at all or goes beyond the
    // limits of DocumentLimits; `why` then says which.
    static bool Read(std::string_view text, PlayerData& data, std::string& why);
    static bool Read(std::string_view text, PlayerData& data);
    // The same, with what was repaired or dropped on the way.
    static bool Read(std::string_view text, PlayerData& data, std::string& why,
                     JsonFieldReader::Notes& notes);

private:
    static void ReadInventory(const JsonFieldReader& parent, std::string_view key,
                              PlayerInventory& inventory);
    static void ReadProperties(const JsonFieldReader& parent, std::string_view key,
                               PlayerPropertiesValues& properties);
    static void ReadWorld(const JsonFieldReader& parent, std::string_view key, PlayerWorld& world);
    static void ReadLevel(const JsonFieldReader& parent, std::string_view key, PlayerLevel& level);
    static bool ReadCage(const JsonFieldReader& reader, PlayerCage& cage);
    static void ReadDate(const JsonFieldReader& parent, std::string_view key, JsonDateTime& date);

    // Replaces `list` with the readable entries of the array under `key`. `readEntry` fills one
    // entry from its object and answers false when the entry cannot be kept.
    template <class List, class ReadEntry>
    static void ReadList(const JsonFieldReader& parent, std::string_view key, List& list,
                         ReadEntry readEntry);
};
