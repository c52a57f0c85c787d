#pragma once

#include "engine/scene/Component.h"
#include "witches/ColorGradient.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine
class DependencyContainer;

// The world-space health bar above a witch: slides to the new health and tints its fill along the
// gradient, always facing the camera.
class HealthBar : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.2f;

    DependencyContainer* dependencyContainerSO = nullptr;
    ColorGradient healthGradient;
    engine::Slider* healthSlider = nullptr;
    engine::Image* healthSliderFill = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void SetHealth(int health, int maxValue);

private:
    void SliderChanged(float value);
};
