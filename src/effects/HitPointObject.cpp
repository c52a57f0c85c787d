#include "effects/HitPointObject.h"

#include "effects/HitPointMotion.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/HudRect.h"

void HitPointObject::Awake() {
    if (iconHit != nullptr) iconHit->sprite.reserve(kIconNameRoom);
}

void HitPointObject::OnDisable() {
    // Parked copies are free, however they were parked.
    isBusy = false;
}

void HitPointObject::Play(const std::string& text, const engine::Sprite* icon) {
    if (textMesh != nullptr) textMesh->text = text;
    if (iconHit != nullptr) {
        // Assigned in place, so that the name reuses the buffer of the last one.
        if (icon != nullptr) {
            iconHit->sprite = icon->Name();
        } else {
            iconHit->sprite.clear();
        }
        iconHit->SetEnabled(icon != nullptr);
    }
    hasIcon = icon != nullptr;
    isBusy = true;
    if (auto* motion = GetNode().GetComponent<HitPointMotion>()) motion->Restart();
    StopRoutine(hiding);
    hiding = StartRoutine(HideAfterLife());
}

void HitPointObject::LateUpdate() {
    if (!isBusy) return;
    // About half a short label's size in pixels, so none of it reaches under a control.
    const bool clear = !HudRect::CoversWorld(GetScene(), GetNode().Position(), glm::vec2(110.0f, 50.0f));
    if (textMesh != nullptr && textMesh->Enabled() != clear) textMesh->SetEnabled(clear);
    if (iconHit != nullptr && iconHit->Enabled() != (clear && hasIcon)) iconHit->SetEnabled(clear && hasIcon);
}

engine::Routine HitPointObject::HideAfterLife() {
    co_await engine::WaitSeconds{kLifeSeconds};
    isBusy = false;
    GetNode().SetActive(false);
}
