/*
 * Completes the cage step from the cage's own events and decides when the floor zone is visible.
 * Both cage events end in SetCompleted, which raises the shared completion action, and that brings
 * control back to TutorialTargetCompleted here. The same handler also runs when other steps join
 * or complete, so the zone appears as soon as the steps before it are done.
 */
#include "tutorial/TutorialTargetCage.h"

#include "core/DependencyContainer.h"
#include "engine/scene/Node.h"
#include "hub/Cage.h"
#include "persistence/PlayerCage.h"
#include "tutorial/TutorialController.h"

void TutorialTargetCage::Awake() {
    Necessary = true;
}

// The base call is needed as well: it hooks level start, where the step joins the controller, and
// the inventory refresh.
void TutorialTargetCage::OnEnable() {
    TutorialTarget::OnEnable();
    if (parentCage != nullptr) {
        parentCage->OnLoadedWitcherAction.Add(this, &TutorialTargetCage::LoadedWitcher);
        parentCage->OnLoadedCageAction.Add(this, &TutorialTargetCage::LoadedCage);
    }
    TutorialController::TutorialTargetCompletedAction.Add(this, &TutorialTargetCage::TutorialTargetCompleted);
}

void TutorialTargetCage::OnDisable() {
    TutorialTarget::OnDisable();
    if (parentCage != nullptr) {
        parentCage->OnLoadedWitcherAction.Remove(this, &TutorialTargetCage::LoadedWitcher);
        parentCage->OnLoadedCageAction.Remove(this, &TutorialTargetCage::LoadedCage);
    }
    TutorialController::TutorialTargetCompletedAction.Remove(this, &TutorialTargetCage::TutorialTargetCompleted);
}

void TutorialTargetCage::LoadedWitcher(ResourceType) {
    SetCompleted(true);
}

// Uses the running total, so a cage that is empty now but has a TotalLoaded of 1 still completes
// the step. A total of 0 sets the step back to open.
void TutorialTargetCage::LoadedCage(PlayerCage& saved) {
    SetCompleted(saved.TotalLoaded > 0);
}

void TutorialTargetCage::TutorialTargetCompleted() {
    const TutorialController* controller = Controller();
    if (triggerZone == nullptr || controller == nullptr) return;
    // Hidden only until its step comes: a place the player has learned stays, so that witches
    // brought home while a later step runs can still be caged and pillars lit.
    const bool show = controller->GetTutorialTarget() == this || IsCompleted || controller->IsTutorialCompleted();
    if (triggerZone->ActiveSelf() != show) triggerZone->SetActive(show);
}
