/*
 * Tracks the held state from pointer downs and ups, and raises the click hook only while
 * interactable, active and enabled.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEvent&) {
    pressed = interactable;
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) OnClickAction.Raise();
}

}  // namespace engine
