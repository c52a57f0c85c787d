/*
 * Switches a marker widget on and off through its own node and rewrites its distance label only
 * when the text differs.
 */
#include "ui/Indicator.h"

#include <cmath>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

bool Indicator::Active() const {
    return GetNode().ActiveSelf();
}

void Indicator::Activate(bool value) {
    if (GetNode().ActiveSelf() != value) GetNode().SetActive(value);
}

void Indicator::SetDistanceText(float value) {
    if (distanceText == nullptr) return;
    // Short enough for the string's own buffer: no allocation per frame.
    std::string text = std::to_string(static_cast<long long>(std::floor(value)));
    text += " m";
    if (distanceText->text != text) distanceText->text = text;
}

void Indicator::ClearDistanceText() {
    if (distanceText != nullptr && !distanceText->text.empty()) distanceText->text.clear();
}

void Indicator::LateUpdate() {
    // glm takes w first, so this is the identity rotation; it is set anew on each call because
    // turning the parent would turn the label too.
    if (distanceText != nullptr) distanceText->GetNode().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
