/*
 * Decodes one code point from its lead byte, which fixes how many continuation bytes follow, and
 * moves the caller's index past what was read.
 */
#include "engine/render/Utf8.h"

namespace engine {

// index must be below text.size(), since the lead byte is read before any length check.
char32_t Utf8::Next(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++index;
        return kReplacement;
    }
    if (index + static_cast<std::size_t>(extra) >= text.size()) {
        ++index;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = byte(index + k);
        if ((c & 0xC0) != 0x80) {
            ++index;
            return kReplacement;
        }
        // Each byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    index += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace engine
