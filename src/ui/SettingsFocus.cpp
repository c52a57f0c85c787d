#include "ui/SettingsFocus.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "ui/InfoBarController.h"

void SettingsFocus::OnEnable() {
    FocusRing::OnEnable();
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) {
        input->BackAction.Add(this, &SettingsFocus::BackPressed);
        input->AddOverlayAnchor(*this);
    }
}

void SettingsFocus::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) {
        input->BackAction.Remove(this, &SettingsFocus::BackPressed);
        input->RemoveOverlayAnchor(*this);
    }
    FocusRing::OnDisable();
}

bool SettingsFocus::GetStickAnchor(glm::vec2& centre, float& radius) const {
    if (bar == nullptr || !bar->SettingsOpen() || bar->settingsPanel == nullptr ||
        bar->vibrationButton == nullptr || bar->container == nullptr || !bar->container->ActiveInHierarchy())
        return false;
    const auto* last = bar->vibrationButton->GetNode().GetComponent<engine::UIRect>();
    if (last == nullptr) return false;
    // Below the last toggle, on the panel's own background: a drag that goes down there presses
    // nothing, wherever it moves.
    const engine::Rect panel = bar->settingsPanel->ScreenRect();
    centre = {panel.Center().x, 0.5f * (panel.min.y + last->ScreenRect().min.y)};
    radius = 0.5f * panel.size.x;
    return true;
}

bool SettingsFocus::GatherStops(std::vector<Stop>& out) {
    out.clear();
    if (bar == nullptr || !bar->SettingsOpen() || bar->container == nullptr ||
        !bar->container->ActiveInHierarchy())
        return false;
    for (engine::Button* toggle : {bar->musicButton, bar->soundButton, bar->vibrationButton}) {
        if (toggle != nullptr) out.push_back({&toggle->GetNode(), toggle});
    }
    return true;
}

void SettingsFocus::BackPressed() {
    if (bar == nullptr) return;
    // A panel opened over the bar (the shop) takes this press; the bar opens only over play.
    const FocusRing* top = Top(GetScene());
    if (top != nullptr && top != this) return;
    if (top == this && !bar->SettingsOpen()) return;  // already closed by a tap this frame
    engine::Button* button = bar->settingsButton;
    if (button != nullptr && button->interactable && button->IsActiveAndEnabled()) {
        if (!bar->SettingsOpen()) ShowFrame();
        button->OnClickAction.Raise();
    }
}
