#pragma once

#include <cstdint>
#include <string>

// Counts and prices as a phone game shows them: 950, 3.9K, 39.2K, 392K, 1.2M. Digits past the
// shown ones are cut, never rounded up, so a price never reads as more than the coins it needs.
class ShortNumber {
public:
    static std::string Format(std::int64_t value);
    // Appends to `out`; allocates nothing once `out` has room.
    static void Append(std::int64_t value, std::string& out);
};
