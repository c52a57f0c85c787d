#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class PrefStore;
}

// How the desktop window opens: its size as a window and whether it fills the screen instead.
// Kept in the preference store at the end of a run, so the next run opens as the player left it.
struct WindowPlacement {
    static constexpr int kMinSide = 240;   // smaller and the head-up display's buttons overlap
    static constexpr int kMaxSide = 8192;  // an 8K screen; past it no GL driver promises a buffer
    static constexpr std::string_view kSizeKey = "windowSize";
    static constexpr std::string_view kFullscreenKey = "windowFullscreen";

    glm::ivec2 size{540, 960};
    bool fullscreen = false;

    // "WIDTHxHEIGHT" in pixels, each side within the limits; otherwise nothing and why in `error`.
    static std::optional<glm::ivec2> ParseSize(std::string_view text, std::string& error);
    static std::string SizeText(glm::ivec2 size);

    // What the store kept; `fallback` for what it holds no sound value of (a damaged value is logged).
    static WindowPlacement Remembered(const engine::PrefStore& prefs, const WindowPlacement& fallback);
    // Written to the store; the caller flushes.
    void Remember(engine::PrefStore& prefs) const;

    // The size shrunk, keeping its shape, to fit `room` (a display's usable area); as it is when it fits.
    static glm::ivec2 Fitted(glm::ivec2 size, glm::ivec2 room);
};
