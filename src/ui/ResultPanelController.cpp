/*
 * Shows a result screen and lets its back button play a click and ask the UI controller for the
 * game panel. The button does not hide this screen itself; the controller does so while switching.
 */
#include "ui/ResultPanelController.h"

#include "effects/SoundManager.h"
#include "effects/SoundType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/UIController.h"

void ResultPanelController::Awake() {
    Init();
    if (backButton != nullptr) {
        backButton->OnClickAction.Clear();
        backButton->OnClickAction.Add(this, &ResultPanelController::BackButtonClick);
    }
}

void ResultPanelController::Show() {
    if (panelContainer != nullptr) panelContainer->SetActive(true);
    // The button's node is switched on by itself, since activating the container does not undo a
    // button that was turned off separately.
    if (backButton != nullptr) backButton->GetNode().SetActive(true);
}

void ResultPanelController::Hide() {
    if (panelContainer != nullptr) panelContainer->SetActive(false);
}

bool ResultPanelController::IsShown() const {
    return panelContainer != nullptr && panelContainer->ActiveSelf();
}

void ResultPanelController::BackButtonClick() {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::Game);
}
