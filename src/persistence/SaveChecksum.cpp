/*
 * Fingerprints a text and later tells whether another text still has that fingerprint. Describe
 * writes the format number, the byte count and the CRC-32 as a small JSON object, and Matches
 * parses that object and compares it with a document. Both go through Crc32, which works from a
 * table built at compile time.
 */
#include "persistence/SaveChecksum.h"

#include <array>
#include <charconv>

#include <nlohmann/json.hpp>

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

// Twenty digits hold the largest 64-bit value, 18446744073709551615, so the conversion cannot run
// out of room and its error is not looked at.
void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[20];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

}  // namespace

std::uint32_t SaveChecksum::Crc32(std::string_view text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text)
        crc = kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    // Empty text skips the loop and gives 0.
    return crc ^ 0xFFFFFFFFu;
}

std::string SaveChecksum::Describe(std::string_view document) {
    std::string description;
    Describe(document, description);
    return description;
}

void SaveChecksum::Describe(std::string_view document, std::string& description) {
    description.assign("{\"format\":");
    AppendNumber(description, kFormat);
    description += ",\"bytes\":";
    AppendNumber(description, document.size());
    description += ",\"crc32\":";
    AppendNumber(description, Crc32(document));
    description += '}';
}

std::optional<bool> SaveChecksum::Matches(std::string_view description, std::string_view document) {
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object and so ends as nullopt.
    const auto json = nlohmann::json::parse(description, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    const auto format = json.find("format");
    const auto bytes = json.find("bytes");
    const auto crc = json.find("crc32");
    // Each type test stands before its get, which would throw on a string; a negative or
    // fractional number is refused too.
    if (format == json.end() || !format->is_number_unsigned() || format->get<std::uint64_t>() != kFormat ||
        bytes == json.end() || !bytes->is_number_unsigned() || crc == json.end() ||
        !crc->is_number_unsigned())
        return std::nullopt;
    // Length is compared first, so a shortened document is refused without computing its CRC.
    return bytes->get<std::uint64_t>() == document.size() && crc->get<std::uint64_t>() == Crc32(document);
}
