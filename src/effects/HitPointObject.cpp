#include "effects/HitPointObject.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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
    isBusy = true;
    StartRoutine(HideAfterLife());
}

engine::Routine HitPointObject::HideAfterLife() {
    co_await engine::WaitSeconds{kLifeSeconds};
    isBusy = false;
    GetNode().SetActive(false);
}
