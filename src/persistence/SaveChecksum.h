#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The format version, length and CRC-32 of a saved document, kept beside it (written in the same
// commit): a document that was cut short or changed by damage no longer matches and is restored
// from the last good copy instead of being read as it is.
class SaveChecksum {
public:
    static constexpr int kFormat = 1;

    static std::uint32_t Crc32(std::string_view text);
    // {"format":1,"bytes":N,"crc32":N}
    static std::string Describe(std::string_view document);
    // The same into `description`, keeping its buffer.
    static void Describe(std::string_view document, std::string& description);
    // Whether `document` is the one `description` describes; nothing when the description is not
    // one this game can read (written by a later format, or damaged itself).
    static std::optional<bool> Matches(std::string_view description, std::string_view document);
};
