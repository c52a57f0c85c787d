/*
 * Converts window sizes between text and pixels, keeps the size and the full-screen flag in the
 * preference store, and shrinks a size to a given room. Remember writes the same WIDTHxHEIGHT form
 * that Remembered reads back through ParseSize, so a size outside the side limits is stored but
 * refused on reading. Each stored value is judged separately: a bad one is logged and leaves the
 * fallback's value standing.
 */
#include "app/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Digits only; a value too long to be a side reads as past the limit.
bool ParseSide(std::string_view text, int& out) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Six digits give at most 999999, so the loop below cannot overflow an int. Returning true
    // here makes ParseSize report the range, not the format; leading zeros count, so "0000720" is
    // refused too.
    if (text.size() > 6) {
        out = WindowPlacement::kMaxSide + 1;
        return true;
    }
    out = 0;
    for (char c : text)
        out = out * 10 + (c - '0');
    return true;
}

}  // namespace

std::optional<glm::ivec2> WindowPlacement::ParseSize(std::string_view text, std::string& error) {
    // Splits at the first x; in "720x1280x2" the second lands in the height text and fails the
    // digit check.
    const std::size_t x = text.find_first_of("xX");
    glm::ivec2 size{0, 0};
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), size.x) ||
        !ParseSide(text.substr(x + 1), size.y)) {
        error = "wants the size in pixels as WIDTHxHEIGHT (for example 720x1280), not '" + std::string(text) +
                "'";
        return std::nullopt;
    }
    if (size.x < kMinSide || size.y < kMinSide || size.x > kMaxSide || size.y > kMaxSide) {
        error = "allows " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                " pixels a side, not '" + std::string(text) + "'";
        return std::nullopt;
    }
    return size;
}

std::string WindowPlacement::SizeText(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

WindowPlacement WindowPlacement::Remembered(const engine::PrefStore& prefs, const WindowPlacement& fallback) {
    WindowPlacement placement = fallback;
    const std::string size = prefs.Get(kSizeKey);
    if (!size.empty()) {
        std::string error;
        if (const auto parsed = ParseSize(size, error)) {
            placement.size = *parsed;
        } else {
            engine::Log::Warning("Window: the stored size '" + size +
                                 "' is no usable window size; opening at " + SizeText(fallback.size));
        }
    }
    const std::string fullscreen = prefs.Get(kFullscreenKey);
    if (fullscreen == "1" || fullscreen == "0") {
        placement.fullscreen = fullscreen == "1";
    } else if (!fullscreen.empty()) {
        engine::Log::Warning("Window: the remembered screen mode '" + fullscreen +
                             "' is neither 0 nor 1; left as it was");
    }
    return placement;
}

void WindowPlacement::Remember(engine::PrefStore& prefs) const {
    prefs.Set(kSizeKey, SizeText(size));
    prefs.Set(kFullscreenKey, fullscreen ? "1" : "0");
}

glm::ivec2 WindowPlacement::Fitted(glm::ivec2 size, glm::ivec2 room) {
    if (room.x <= 0 || room.y <= 0 || (size.x <= room.x && size.y <= room.y)) return size;
    // The tighter side decides: 540x960 in 1920x900 scales by 0.9375 to 506x900. Rounding down
    // keeps the result inside the room.
    const double scale = std::min(static_cast<double>(room.x) / size.x, static_cast<double>(room.y) / size.y);
    return {std::max(1, static_cast<int>(std::floor(size.x * scale))),
            std::max(1, static_cast<int>(std::floor(size.y * scale)))};
}
