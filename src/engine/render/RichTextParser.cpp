/*
 * Cuts marked-up text into runs of one style each. Parse walks from one opening bracket to the
 * next, appends the plain text between them in the current style and hands each complete tag to
 * ApplyTag, which changes the State or refuses. A refused tag goes into the output as it was
 * written, so a typing mistake stays visible. StripTags runs the same parse and keeps just the
 * text, so both agree on what a tag is.
 */
#include "engine/render/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/math/NumberText.h"

namespace engine {

// Size and colour are separate stacks and bold is a counter, so tags of different kinds may close
// in any order. With bold opened twice, one closing tag leaves it on. An empty stack means the
// base style, and no tag can switch off a bold base.
struct RichTextParser::State {
    float baseSize = 0.0f;
    Color baseColor;
    bool baseBold = false;
    std::vector<float> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;

    float Size() const { return sizes.empty() ? baseSize : sizes.back(); }
    Color CurrentColor() const { return colors.empty() ? baseColor : colors.back(); }
    bool Bold() const { return baseBold || boldDepth > 0; }
};

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taken as unsigned char because tolower is undefined for the negative values a plain char can
    // hold, as in UTF-8 text.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Strips one pair of matching quotes. The length test keeps a lone quote from counting as both
// ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view v) {
    double value = 0.0;
    if (!NumberText::Parse(v, value)) return std::nullopt;
    const auto narrowed = static_cast<float>(value);
    // Refuses infinity and NaN, which would otherwise spread into every relative size nested
    // inside.
    if (!std::isfinite(narrowed)) return std::nullopt;
    return narrowed;
}

}  // namespace

std::optional<Color> RichTextParser::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        for (char c : hex) {
            if (HexDigit(c) < 0) return std::nullopt;
        }
        auto channel = [&](std::size_t i, bool shortForm) {
            // A short digit stands for itself twice, hence 17: 8 becomes 136, the same as 88 in
            // the long form. The digits were checked above, so HexDigit cannot give -1 here.
            const int v = shortForm ? HexDigit(hex[i]) * 17 : HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]);
            return static_cast<float>(v) / 255.0f;
        };
        switch (hex.size()) {
            case 3:
                return Color{channel(0, true), channel(1, true), channel(2, true), 1.0f};
            case 4:
                return Color{channel(0, true), channel(1, true), channel(2, true), channel(3, true)};
            case 6:
                return Color{channel(0, false), channel(2, false), channel(4, false), 1.0f};
            case 8:
                return Color{channel(0, false), channel(2, false), channel(4, false), channel(6, false)};
            default:
                return std::nullopt;
        }
    }
    struct Named {
        const char* name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {
        {"white", 0xFFFFFF}, {"black", 0x000000},  {"red", 0xFF0000},    {"green", 0x00FF00},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"purple", 0xA020F0},
        {"grey", 0x808080},  {"gray", 0x808080},   {"lime", 0x00FF00},   {"cyan", 0x00FFFF},
    };
    const std::string lower = Lower(value);
    for (const Named& n : kNames) {
        if (lower == n.name) return Color::Hex(n.rgb);
    }
    return std::nullopt;
}

bool RichTextParser::ApplyTag(std::string_view tag, State& state) {
    const std::string lower = Lower(tag);
    if (lower == "b") {
        ++state.boldDepth;
        return true;
    }
    if (lower == "/b") {
        if (state.boldDepth > 0) --state.boldDepth;
        return true;
    }
    if (lower == "/color") {
        if (!state.colors.empty()) state.colors.pop_back();
        return true;
    }
    if (lower == "/size") {
        if (!state.sizes.empty()) state.sizes.pop_back();
        return true;
    }
    // Spaces are not trimmed: with one before the equals sign the name does not match, and the tag
    // stays as text.
    const std::size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string name = Lower(tag.substr(0, eq));
    const std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
        const auto color = ParseColor(value);
        if (!color) return false;
        state.colors.push_back(*color);
        return true;
    }
    // Relative sizes build on the innermost open size. At 20, 150% gives 30, +4 gives 24 and -4
    // gives 16. The percent sign is tested first, so +50% means half the current size, not half as
    // much again. A result below zero is held at 0.
    if (name == "size" && !value.empty()) {
        const bool percent = value.back() == '%';
        const bool relative = value.front() == '+' || value.front() == '-';
        std::string_view digits = percent ? value.substr(0, value.size() - 1) : value;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        const auto number = ParseNumber(digits);
        if (!number) return false;
        float size = *number;
        if (percent) {
            size = state.Size() * *number / 100.0f;
        } else if (relative) {
            size = state.Size() + *number;
        }
        state.sizes.push_back(std::max(size, 0.0f));
        return true;
    }
    return false;
}

std::vector<RichTextParser::Run> RichTextParser::Parse(std::string_view text, float baseSize, Color baseColor,
                                                       bool baseBold) {
    State state;
    state.baseSize = baseSize;
    state.baseColor = baseColor;
    state.baseBold = baseBold;
    std::vector<Run> runs;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Run style{"", state.Size(), state.CurrentColor(), state.Bold()};
        // A piece in the same style joins the last run, so a tag pair with nothing inside does not
        // split the text.
        if (!runs.empty() && runs.back().size == style.size && runs.back().color == style.color &&
            runs.back().bold == style.bold) {
            runs.back().text.append(piece);
            return;
        }
        runs.push_back(style);
        runs.back().text.assign(piece);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        const std::size_t close = text.find('>', open + 1);
        // Another opening bracket before the closing one means the first did not start a tag. Only
        // that one character is taken as text, so the scan goes on right after it and still finds
        // the real tag.
        const std::size_t nextOpen = text.find('<', open + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // A lone '<' is text.
            append(text.substr(open, 1));
            i = open + 1;
            continue;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        if (!ApplyTag(tag, state)) append(text.substr(open, close - open + 1));
        i = close + 1;
    }
    return runs;
}

std::string RichTextParser::StripTags(std::string_view text) {
    std::string out;
    for (const Run& run : Parse(text, 1.0f, Color::White()))
        out += run.text;
    return out;
}

}  // namespace engine
