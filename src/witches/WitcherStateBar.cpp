/*
 * Shows or hides a badge, fades its two images to the colours of the requested type, and copies
 * the current camera's rotation to the container while it is visible. The last applied type is
 * remembered, so repeating it starts no new fades.
 */
#include "witches/WitcherStateBar.h"

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

void WitcherStateBar::SetState(bool _show, StateBarType _stateBarType) {
    if (container != nullptr && container->GetNode().ActiveSelf() != _show)
        container->GetNode().SetActive(_show);
    // Visibility is settled before this return, so an unchanged type can still be shown or hidden.
    if (_stateBarType == currencyStateBarType) return;
    const PresetColor* preset = nullptr;
    for (const PresetColor& candidate : presetColors) {
        if (candidate.StateBarType == _stateBarType) {
            preset = &candidate;
            break;
        }
    }
    // The type is not recorded here, so a later request for it searches the presets again.
    if (preset == nullptr) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    if (stateImage != nullptr) {
        tweens.KillTarget(stateImage);
        tweens.ImageColor(*stateImage, preset->FaceColor, kColorSeconds);
    }
    // The running shadow fade ends first, so two tweens never drive the same colour.
    stateTween.Kill();
    if (stateImageShadow != nullptr)
        stateTween = tweens.ImageColor(*stateImageShadow, preset->ShadowColor, kColorSeconds);
    currencyStateBarType = _stateBarType;
}

bool WitcherStateBar::IsShown() const {
    return container != nullptr && container->GetNode().ActiveInHierarchy();
}

void WitcherStateBar::LateUpdate() {
    if (!IsShown()) return;
    const CineCameraController* cameras = dependencyContainerSO->CameraController;
    const engine::Camera* camera = cameras != nullptr ? cameras->CurrencyCamera() : nullptr;
    if (camera != nullptr) container->GetNode().SetRotation(camera->GetNode().Rotation());
}
