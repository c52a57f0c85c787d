#pragma once

namespace engine {

// Plain white shapes for UI images to tint, drawn in code and put in the sprite library when the
// renderer starts: "UI/Circle", "UI/Ring", "UI/Rounded" (nine-sliced panel), "UI/RoundedOutline"
// (its frame only), "UI/Glow" (soft radial) and "UI/Arrow" (pointing up).
class BuiltInSprites {
public:
    static constexpr const char* kCircle = "UI/Circle";
    static constexpr const char* kRing = "UI/Ring";
    static constexpr const char* kRounded = "UI/Rounded";
    static constexpr const char* kRoundedOutline = "UI/RoundedOutline";
    static constexpr const char* kGlow = "UI/Glow";
    static constexpr const char* kArrow = "UI/Arrow";

    // Safe to call again: existing sprites are kept.
    static void Register();
};

}  // namespace engine
