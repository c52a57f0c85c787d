/*
 * Draws a zone's countdown by sliding a rect vertically and scaling its container. The base class
 * keeps the time; each method here first ends the tweens on its target, so that old and new motion
 * do not write the same value.
 */
#include "hub/BarEventZoneRectangle.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UIRect.h"
#include "hub/ZonePulse.h"

void BarEventZoneRectangle::DropFill(float scale) {
    BarEventZone::DropFill(scale);
    engine::TweenEngine& tweens = GetScene().Tweens();
    if (canvasContainer != nullptr) {
        tweens.KillTarget(canvasContainer);
        tweens.Scale(*canvasContainer, scale, kDropSeconds);
    }
    if (fillTransform != nullptr) {
        tweens.KillTarget(fillTransform);
        tweens.AnchorPosY(*fillTransform, emptyYPosition, kDropSeconds).SetEase(engine::Ease::Flash);
    }
}

void BarEventZoneRectangle::PlayPulsation() {
    if (canvasContainer != nullptr) ZonePulse::Play(*canvasContainer);
}

void BarEventZoneRectangle::ChangeFilling(float fillAmount) {
    if (fillTransform == nullptr) return;
    // As for the round zone: the countdown's value wins over a fade still running.
    GetScene().Tweens().KillTarget(fillTransform);
    // From -792, a fill of 0.25 gives -792 + 792 * 0.25 = -594, and a fill of 1 gives 0. Clamping
    // keeps the rect between those ends.
    const float t = std::clamp(fillAmount, 0.0f, 1.0f);
    fillTransform->SetAnchoredPosition(glm::vec2(0.0f, emptyYPosition + (0.0f - emptyYPosition) * t));
}

void BarEventZoneRectangle::RevertFilling(std::function<void()> onCompleted) {
    // With nothing to animate the callback runs at once, so a caller waiting for the end is not
    // left hanging.
    if (fillTransform == nullptr) {
        if (onCompleted) onCompleted();
        return;
    }
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(fillTransform);
    // The kill callback also runs after completing, so the caller hears of the end exactly once.
    tweens.AnchorPosY(*fillTransform, emptyYPosition, kRevertSeconds)
        .SetEase(engine::Ease::Flash)
        .OnKill(std::move(onCompleted));
}
