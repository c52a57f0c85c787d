/*
 * Lets one button at a time answer the submit key, through a list shared by all instances and kept
 * in the order they were enabled. Every listed instance hears the key, and SubmitPressed lets only
 * the last one act.
 */
#include "ui/PanelMainButton.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "ui/FocusRing.h"

std::vector<PanelMainButton*>& PanelMainButton::Shown() {
    static std::vector<PanelMainButton*> shown;
    return shown;
}

void PanelMainButton::OnEnable() {
    if (button == nullptr) {
        engine::Log::Warning("PanelMainButton on '" + GetNode().Name() +
                             "' has no button; the submit key does nothing");
        return;
    }
    Shown().push_back(this);
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene()))
        input->SubmitAction.Add(this, &PanelMainButton::SubmitPressed);
}

void PanelMainButton::OnDisable() {
    auto& shown = Shown();
    // Removed from any position, as panels may close in any order: with A then B shown, closing B
    // hands the key back to A.
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene()))
        input->SubmitAction.Remove(this, &PanelMainButton::SubmitPressed);
}

void PanelMainButton::SubmitPressed() {
    const auto& shown = Shown();
    if (shown.empty() || shown.back() != this) return;
    // An open panel with a focus (the settings bar over the level end) has the submit key.
    if (FocusRing::Top(GetScene()) != nullptr) return;
    // When the last button cannot be pressed the key does nothing; it does not pass to an earlier
    // one.
    if (button->interactable && button->IsActiveAndEnabled()) button->OnClickAction.Raise();
}
