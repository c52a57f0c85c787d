#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when no sprite is named) drawn over its rect, tinted by `color`, and
// optionally filled only in part.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    std::string sprite;  // sprite name; empty: a plain rect
    FillMethod fillMethod = FillMethod::None;
    // Where the fill starts. Horizontal: left 0, right 1. Vertical: bottom 0, top 1.
    // Radial360: bottom 0, right 1, top 2, left 3.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360

    // Fraction shown, 0..1 (clamped); only used with a fill method.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);

private:
    float fillAmount = 1.0f;
};

}  // namespace engine
