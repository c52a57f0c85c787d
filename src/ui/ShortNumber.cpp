/*
 * Shortens a number by picking the largest unit that leaves at least one whole and cutting the
 * rest off; values under a thousand keep all their digits.
 */
#include "ui/ShortNumber.h"

#include <cstdio>

std::string ShortNumber::Format(std::int64_t value) {
    std::string out;
    Append(value, out);
    return out;
}

void ShortNumber::Append(std::int64_t value, std::string& out) {
    // Magnitude in unsigned arithmetic, so the most negative value does not overflow.
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(value) + 1u : static_cast<std::uint64_t>(value);
    char text[32];
    int length = 0;
    static constexpr char kUnits[] = {'K', 'M', 'B', 'T', 'Q'};
    if (magnitude < 1000u) {
        length = std::snprintf(text, sizeof text, "%s%llu", negative ? "-" : "",
                               static_cast<unsigned long long>(magnitude));
    } else {
        std::uint64_t unit = 1000u;
        int index = 0;
        // Stops at the last letter, so the unit ends at 10^15 and cannot overflow: 1,000,000 moves
        // on to M and reads 1M, while the largest values read 9223Q.
        while (index + 1 < static_cast<int>(sizeof kUnits) && magnitude / unit >= 1000u) {
            unit *= 1000u;
            ++index;
        }
        const std::uint64_t whole = magnitude / unit;
        // 39,250 gives 39 and 250 / 100 = 2, so 39.2K; 392,500 loses its tenth and reads 392K, and
        // 2,000 has none to show and reads 2K.
        const std::uint64_t tenth = (magnitude % unit) / (unit / 10u);
        if (whole < 100u && tenth != 0u) {
            length = std::snprintf(text, sizeof text, "%s%llu.%llu%c", negative ? "-" : "",
                                   static_cast<unsigned long long>(whole), static_cast<unsigned long long>(tenth),
                                   kUnits[index]);
        } else {
            length = std::snprintf(text, sizeof text, "%s%llu%c", negative ? "-" : "",
                                   static_cast<unsigned long long>(whole), kUnits[index]);
        }
    }
    out.append(text, static_cast<std::size_t>(length));
}
