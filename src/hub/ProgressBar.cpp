/*
 * Drives the slider of a bar that grows when shown and shrinks when hidden, and turns it towards
 * the camera in each late update. Prepare has to run first: it stores the node of the camera, and
 * until then LateUpdate leaves the rotation alone. Without a slider, Value reads 0 and SetValue
 * does nothing.
 */
#include "hub/ProgressBar.h"

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Slider.h"
#include "hub/WorldBarFacing.h"

float ProgressBar::Value() const {
    return progressBarSlider != nullptr ? progressBarSlider->Value() : 0.0f;
}

void ProgressBar::Prepare() {
    const CineCameraController* rig =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CameraController : nullptr;
    if (rig == nullptr || rig->CurrencyCamera() == nullptr) {
        engine::Log::Error("ProgressBar found no camera to face");
        return;
    }
    cameraTransform = &rig->CurrencyCamera()->GetNode();
}

void ProgressBar::SetValue(float value) {
    if (progressBarSlider != nullptr) progressBarSlider->SetValue(value);
}

void ProgressBar::Show(bool show) {
    if (container == nullptr) {
        engine::Log::Error("ProgressBar has no container to show");
        return;
    }
    // Growing needs an active node from the start, whereas shrinking keeps it active until the
    // tween completes and only then switches it off.
    if (show) container->SetActive(true);
    engine::TweenEngine& tweens = GetScene().Tweens();
    // A hide still under way is dropped, so that it cannot work against a new show.
    tweens.KillTarget(container);
    engine::Node* node = container;
    engine::Tween tween = tweens.Scale(*container, show ? 1.0f : 0.0f, kShowSeconds);
    if (!show) tween.OnComplete([node] { node->SetActive(false); });
}

void ProgressBar::LateUpdate() {
    if (cameraTransform == nullptr) return;
    const CineCameraController* rig = dependencyContainerSO->CameraController;
    const bool dropYaw = rig->CurrencyCameraType() == CameraType::GameCamera;
    facing.Face(GetNode(), cameraTransform->Position(), dropYaw);
}
