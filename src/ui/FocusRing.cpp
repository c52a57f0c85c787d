#include "ui/FocusRing.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace {

// Room for a panel's stops, so that gathering them every frame does not allocate.
constexpr std::size_t kStopsRoom = 16;

}  // namespace

void FocusRing::Awake() {
    stops.reserve(kStopsRoom);
    if (openRings.capacity() < kStopsRoom) openRings.reserve(kStopsRoom);
    if (focusFrame != nullptr) focusFrame->SetActive(false);
}

void FocusRing::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) {
        input->NavigateAction.Add(this, &FocusRing::Navigate);
        input->SubmitAction.Add(this, &FocusRing::Submit);
        input->PointerPressAction.Add(this, &FocusRing::PointerPressed);
    }
}

void FocusRing::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) {
        input->NavigateAction.Remove(this, &FocusRing::Navigate);
        input->SubmitAction.Remove(this, &FocusRing::Submit);
        input->PointerPressAction.Remove(this, &FocusRing::PointerPressed);
    }
    SetOpen(false);
}

const FocusRing* FocusRing::Top(const engine::Scene& scene) {
    for (auto it = openRings.rbegin(); it != openRings.rend(); ++it) {
        if (&(*it)->GetScene() == &scene) return *it;
    }
    return nullptr;
}

void FocusRing::SetOpen(bool value) {
    if (value == isOpen) return;
    isOpen = value;
    if (value) {
        openRings.push_back(this);
    } else {
        openRings.erase(std::remove(openRings.begin(), openRings.end(), this), openRings.end());
    }
}

bool FocusRing::HasKeys() {
    return Top(GetScene()) == this && GatherStops(stops) && !stops.empty();
}

const engine::Node* FocusRing::Focused() const {
    return focusFrame != nullptr && focusFrame->ActiveSelf() ? focusFrame->Parent() : nullptr;
}

void FocusRing::Navigate(int x, int y) {
    if (!HasKeys()) return;
    keysUsed = true;
    if (x != 0) {
        Sideways(x);
        return;
    }
    // Up is towards the top of the window, where the first stop is.
    focus = std::clamp(focus - y, 0, static_cast<int>(stops.size()) - 1);
}

void FocusRing::Submit() {
    if (!HasKeys()) return;
    keysUsed = true;
    focus = std::clamp(focus, 0, static_cast<int>(stops.size()) - 1);
    engine::Button* button = stops[static_cast<std::size_t>(focus)].button;
    // As a tap: a button that cannot be pressed (too few coins, the top level) does nothing.
    if (button != nullptr && button->interactable && button->IsActiveAndEnabled())
        button->OnClickAction.Raise();
}

void FocusRing::LateUpdate() {
    const bool open = GatherStops(stops) && !stops.empty();
    if (open && !isOpen) focus = FirstStop();
    // Closed, the panel forgets the keys: it opens again with the frame hidden unless a key opens it.
    if (!open && isOpen) keysUsed = false;
    SetOpen(open);
    if (focusFrame == nullptr) return;
    engine::Node* target = nullptr;
    if (open) focus = std::clamp(focus, 0, static_cast<int>(stops.size()) - 1);
    if (open && keysUsed) target = stops[static_cast<std::size_t>(focus)].node;
    if (target == nullptr) {
        if (focusFrame->ActiveSelf()) focusFrame->SetActive(false);
        return;
    }
    // Inside what has the focus, stretched over it and drawn last; moved only when the focus moves
    // (a panel that reloads reuses its pooled parts).
    if (focusFrame->Parent() != target || target->Child(target->ChildCount() - 1) != focusFrame) {
        focusFrame->SetParent(&GetNode(), false);
        focusFrame->SetParent(target, false);
    }
    if (!focusFrame->ActiveSelf()) focusFrame->SetActive(true);
}
