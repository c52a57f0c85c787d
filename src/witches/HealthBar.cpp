/*
 * Shows health in two linked tweens: SetHealth slides the slider, and the slider's change event
 * starts the tint of the fill. The colour thus follows the value on display rather than the health
 * passed in. Awake and OnDestroy pair the subscription that links them.
 */
#include "witches/HealthBar.h"

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

void HealthBar::Awake() {
    if (healthSlider != nullptr) healthSlider->OnValueChangedAction.Add(this, &HealthBar::SliderChanged);
}

void HealthBar::OnDestroy() {
    if (healthSlider != nullptr) healthSlider->OnValueChangedAction.Remove(this, &HealthBar::SliderChanged);
}

void HealthBar::SliderChanged(float value) {
    if (healthSliderFill == nullptr) return;
    // A maximum of zero or less becomes 1, which keeps the division valid; 2 of 3 reads the
    // gradient at about 0.67.
    const float maximum = healthSlider->MaxValue() > 0.0f ? healthSlider->MaxValue() : 1.0f;
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(healthSliderFill);
    tweens.ImageColor(*healthSliderFill, healthGradient.Evaluate(value / maximum), kTweenSeconds)
        .SetEase(engine::Ease::Flash);
}

void HealthBar::SetHealth(int health, int maxValue) {
    if (healthSlider == nullptr) return;
    healthSlider->SetMaxValue(static_cast<float>(maxValue));
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(healthSlider);
    tweens.SliderValue(*healthSlider, static_cast<float>(health), kTweenSeconds).SetEase(engine::Ease::Flash);
}

void HealthBar::LateUpdate() {
    const CineCameraController* cameras = dependencyContainerSO->CameraController;
    const engine::Camera* camera = cameras != nullptr ? cameras->CurrencyCamera() : nullptr;
    // Taking the camera's rotation, not aiming at its position, keeps the bar parallel to the
    // view.
    if (camera != nullptr) GetNode().SetRotation(camera->GetNode().Rotation());
}
