#include "hub/BarEventZoneCircle.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "hub/ZonePulse.h"

void BarEventZoneCircle::DropFill(float scale) {
    BarEventZone::DropFill(scale);
    engine::TweenEngine& tweens = GetScene().Tweens();
    if (canvasContainer != nullptr) {
        tweens.KillTarget(canvasContainer);
        tweens.Scale(*canvasContainer, scale, kDropSeconds);
    }
    if (fillImage != nullptr) {
        tweens.KillTarget(fillImage);
        tweens.FillAmount(*fillImage, 0.0f, kDropSeconds).SetEase(engine::Ease::Flash);
    }
}

void BarEventZoneCircle::PlayPulsation() {
    if (canvasContainer != nullptr) ZonePulse::Play(*canvasContainer);
}

void BarEventZoneCircle::ChangeFilling(float fillAmount) {
    if (fillImage == nullptr) return;
    // The countdown writes the fill every frame; a fade still running from the last drop would
    // overwrite it, so the direct value wins.
    GetScene().Tweens().KillTarget(fillImage);
    fillImage->SetFillAmount(fillAmount);
}

void BarEventZoneCircle::RevertFilling(std::function<void()> onCompleted) {
    if (fillImage == nullptr) {
        if (onCompleted) onCompleted();
        return;
    }
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(fillImage);
    // The kill callback also runs after completing, so the caller hears of the end exactly once.
    tweens.FillAmount(*fillImage, 0.0f, kRevertSeconds)
        .SetEase(engine::Ease::Flash)
        .OnKill(std::move(onCompleted));
}
