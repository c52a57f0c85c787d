/*
 * Runs an integer tween from the number shown to a new amount and writes each step into the label
 * through its format.
 */
#include "hub/DottenRectangleZone.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void DottenRectangleZone::Set(const engine::Sprite* icon, int value) {
    if (iconResource != nullptr && icon != nullptr) iconResource->sprite = icon->Name();
    // The new tween reads its start from `count`, the number last shown. A count from 50 to 20
    // interrupted at 35 goes on from 35.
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
    const std::string number = std::to_string(value);
    // Replaces each placeholder and resumes behind the inserted digits: "x{0}" with 25 becomes
    // "x25".
    for (std::size_t at = label.find("{0}"); at != std::string::npos;
         at = label.find("{0}", at + number.size()))
        label.replace(at, 3, number);
}
