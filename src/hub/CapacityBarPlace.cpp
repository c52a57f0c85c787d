/*
 * Shows, hides and colours one slot, fading to each new colour over 0.3 s and dropping any fade
 * still running on the image.
 */
#include "hub/CapacityBarPlace.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"

void CapacityBarPlace::Reserve() {
    IsBusy = false;
    GetNode().SetActive(false);
}

void CapacityBarPlace::Release() {
    IsBusy = true;
    GetNode().SetActive(true);
}

void CapacityBarPlace::SetFill() {
    TweenColor(colorFill);
}

void CapacityBarPlace::SetEmpty() {
    // The slot itself stays active when empty; only its image fades out.
    TweenColor(engine::Color::Clear());
}

void CapacityBarPlace::TweenColor(const engine::Color& color) {
    if (fillImage == nullptr) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(fillImage);
    tweens.ImageColor(*fillImage, color, kColorSeconds);
}
