#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Reads UTF-8 one code point at a time; a broken sequence reads as U+FFFD and moves one byte.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;
    static char32_t Next(std::string_view text, std::size_t& index);
};

}  // namespace engine
