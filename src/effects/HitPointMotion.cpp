/*
 * Derives the whole look of a floating number from its age. Enabling or Restart puts the age back
 * to zero, Update adds the frame's time, and Apply turns the age into height, scale, alpha and
 * text layout. Missing parts are skipped.
 */
#include "effects/HitPointMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

void HitPointMotion::OnEnable() {
    Restart();
}

void HitPointMotion::Restart() {
    age = 0.0f;
    // The controller sets the colour just before showing; its alpha is the one to fade from.
    textAlpha = text != nullptr ? text->color.a : 1.0f;
    Apply();
}

void HitPointMotion::Update() {
    age += GetScene().Time().DeltaTime();
    Apply();
}

void HitPointMotion::Apply() {
    const float t = life > 0.0f ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
    if (motion != nullptr) {
        // Fast at first, slowing to a stop: at half the life t is 0.5 and eased 0.75, so a rise of
        // 90 has already reached 67.5.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        motion->SetAnchoredPosition({0.0f, rise * eased});
        const float p = popSeconds > 0.0f ? std::clamp(age / popSeconds, 0.0f, 1.0f) : 1.0f;
        // Starts at 0.6, peaks near 1.25 and ends near 1.13 before settling at 1.
        const float pop = p < 1.0f ? 0.6f + 0.65f * std::sin(p * 2.2f) : 1.0f;
        motion->GetNode().SetLocalScale(glm::vec3(pop, pop, 1.0f));
    }
    // At t = 0.85 the alpha is down to half.
    const float fade = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
    const bool withIcon = icon != nullptr && icon->Enabled();
    if (text != nullptr) {
        text->color.a = textAlpha * fade;
        text->alignment = withIcon ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter;
        if (auto* rect = text->Rect()) {
            // Beside an icon the text starts just right of the centre, where the icon ends.
            if (withIcon) {
                rect->Set({0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {4.0f, 0.0f}, {0.0f, 0.0f});
            } else {
                rect->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
            }
        }
    }
    if (icon != nullptr) icon->color.a = fade;
}
