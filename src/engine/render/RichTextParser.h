#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Splits a label's text into styled runs. Understands <size=N>, <size=N%>, <size=+N>, </size>,
// <color=#RGB[A]|#RRGGBB[AA]|name>, </color>, <b>, </b>. A closing tag without an opening one is
// dropped, an unclosed tag lasts to the end, and anything else in angle brackets stays as text.
class RichTextParser {
public:
    struct Run {
        std::string text;
        float size = 0.0f;
        Color color;
        bool bold = false;
        bool operator==(const Run&) const = default;
    };

    static std::vector<Run> Parse(std::string_view text, float baseSize, Color baseColor,
                                  bool baseBold = false);
    // The text with every understood tag removed.
    static std::string StripTags(std::string_view text);

    static std::optional<Color> ParseColor(std::string_view value);

private:
    struct State;
    static bool ApplyTag(std::string_view tag, State& state);
};

}  // namespace engine
