/*
 * Showing the panel starts a chain that runs on its own: a first tween of the bar, then a routine
 * that waits on the witches controller, then a last tween whose completion raises the two game
 * panel hooks. Each link is started by the completion of the one before it, so the hand-over
 * cannot overtake the spawning. The destination is worked out once, when the panel is shown, and
 * passed to the card.
 */
#include "ui/ChangeLocationPanel.h"

#include "core/DependencyContainer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UIRect.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "ui/GamePanelController.h"
#include "ui/UIController.h"
#include "witches/WitchesController.h"

void ChangeLocationPanel::Show() {
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(true);
    destinationCard.Show(Destination());
    // With the default fields the bar grows from 0 to 480 (512 - 32) in 1.3 seconds (1.0 + 0.3),
    // leaving the last 32 for WaitingRoutine.
    SetLoadingBar(0.0f, fillFullWidth - kLastStretch, waitForHide + kStepSeconds,
                  [this] { StartRoutine(WaitingRoutine()); });
}

void ChangeLocationPanel::Hide() {
    // The bar and the waiting routine go on: the game panel follows whether or not this is visible.
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(false);
}

bool ChangeLocationPanel::IsShown() const {
    return panelContainer != nullptr && panelContainer->GetNode().ActiveSelf();
}

void ChangeLocationPanel::SetLoadingBar(float from, float to, float duration,
                                        std::function<void()> callback) {
    // Without a bar the callback still runs, at once, so the chain goes on to the game panel.
    if (loadingFill == nullptr) {
        if (callback) callback();
        return;
    }
    const float height = loadingFill->SizeDelta().y;
    loadingFill->SetSizeDelta({from, height});
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(loadingFill);
    tweens.SizeDelta(*loadingFill, {to, height}, duration).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

std::optional<WorldType> ChangeLocationPanel::Destination() const {
    // Asked as the trip starts, before the hero has moved.
    const PlayerController* hero = dependencyContainerSO->PlayerController;
    if (hero == nullptr) return std::nullopt;
    if (hero->CurrencyWorld() != WorldType::Hub) return WorldType::Hub;
    const LocationController* locations = dependencyContainerSO->LocationController;
    const Level* level = locations != nullptr ? locations->CurrencyLevel() : nullptr;
    if (level == nullptr) return std::nullopt;
    return level->WorldType;
}

bool ChangeLocationPanel::WitchesSpawning() const {
    const WitchesController* witches = dependencyContainerSO->WitchesController;
    // A missing controller counts as not spawning, otherwise the wait would never end.
    return witches != nullptr && witches->InProgressLoading;
}

engine::Routine ChangeLocationPanel::WaitingRoutine() {
    co_await engine::WaitUntil{[this] { return !WitchesSpawning(); }};
    SetLoadingBar(fillFullWidth - kLastStretch, fillFullWidth, kStepSeconds, [] {
        UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::Game);
        GamePanelController::CheckHomeButtonAction.Raise();
    });
}
