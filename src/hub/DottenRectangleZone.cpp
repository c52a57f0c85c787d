/*
 * Shows an amount as icon and text, and animates the text whenever the amount changes. Set starts
 * a tween that writes each intermediate value into count and hands it to ShowCount, which fills
 * the format string. Separately, LateUpdate switches text and icon off while a HUD control covers
 * them.
 */
#include "hub/DottenRectangleZone.h"

#include "ui/HudRect.h"
#include "ui/ShortNumber.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void DottenRectangleZone::Set(const engine::Sprite* icon, int value) {
    if (iconResource != nullptr && icon != nullptr) iconResource->sprite = icon->Name();
    // The running tween is stopped first, so two never write count together; count keeps the last
    // value shown.
    countTween.Kill();
    countTween = GetScene()
                     .Tweens()
                     .ToInt([this] { return count; },
                            [this](int shown) {
                                count = shown;
                                ShowCount(shown);
                            },
                            value, kCountSeconds)
                     .SetTarget(this);
}

void DottenRectangleZone::ShowCount(int value) {
    if (countText == nullptr) return;
    // Written into the label's own string, so counting allocates nothing once it has grown.
    std::string& label = countText->text;
    label = countFormat;
    const std::string number = ShortNumber::Format(value);
    // Each search resumes behind the inserted digits: "x{0}" with "25" becomes "x25" and continues
    // at index 3.
    for (std::size_t at = label.find("{0}"); at != std::string::npos;
         at = label.find("{0}", at + number.size()))
        label.replace(at, 3, number);
}

void DottenRectangleZone::LateUpdate() {
    if (countText == nullptr) return;
    const bool clear =
        !HudRect::CoversWorld(GetScene(), countText->GetNode().Position(), glm::vec2(120.0f, 60.0f));
    if (countText->Enabled() != clear) countText->SetEnabled(clear);
    if (iconResource != nullptr && iconResource->Enabled() != clear) iconResource->SetEnabled(clear);
}
