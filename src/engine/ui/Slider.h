#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

namespace engine {

class UIRect;

// A value between a minimum and a maximum, shown by stretching a fill rect across its parent.
class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Listeners hear the new value whenever SetValue changes it.
    Hook<float> OnValueChangedAction;
    // Its anchors follow the value (along `direction`); may be null.
    UIRect* fillRect = nullptr;
    Direction direction = Direction::LeftToRight;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }
    // Changing the range or whole numbers keeps the value inside (notifying when it moves).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    // Clamped to the range (and rounded with whole numbers); listeners run when the value changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // The fill rect is usually assigned after the slider is added; show the value before the first frame.
    void Start() override { UpdateFill(); }

private:
    float Clamp(float v) const;
    void Store(float newValue, bool notify);
    void UpdateFill();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace engine
