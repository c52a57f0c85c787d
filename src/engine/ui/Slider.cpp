/*
 * Funnels each change of value, range or rounding through Store, which clamps, writes the value,
 * moves the fill's anchors and then notifies. Changing the range or rounding stores the old value
 * again, so the new limits apply to it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIRect.h"

namespace engine {

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Store(value, true);
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    Store(value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Store(value, true);
}

void Slider::SetValue(float newValue) {
    Store(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Store(newValue, false);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Works for a reversed range too: minimum 10, maximum 0 and value 2.5 give -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * normalized);
}

float Slider::Clamp(float v) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // std::clamp lets NaN through, and NaN differs from itself, so each later Store would count as
    // a change.
    if (std::isnan(v)) v = low;
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Store(float newValue, bool notify) {
    const float clamped = Clamp(newValue);
    const bool changed = clamped != value;
    value = clamped;
    // Runs even when the value is unchanged, since the range may have moved; listeners come after,
    // so they see the new state.
    UpdateFill();
    if (changed && notify) OnValueChangedAction.Raise(value);
}

void Slider::UpdateFill() {
    if (fillRect == nullptr) return;
    const float n = NormalizedValue();
    switch (direction) {
        case Direction::LeftToRight:
            fillRect->SetAnchors({0.0f, 0.0f}, {n, 1.0f});
            break;
        case Direction::RightToLeft:
            fillRect->SetAnchors({1.0f - n, 0.0f}, {1.0f, 1.0f});
            break;
        case Direction::BottomToTop:
            fillRect->SetAnchors({0.0f, 0.0f}, {1.0f, n});
            break;
        case Direction::TopToBottom:
            fillRect->SetAnchors({0.0f, 1.0f - n}, {1.0f, 1.0f});
            break;
    }
}

}  // namespace engine
