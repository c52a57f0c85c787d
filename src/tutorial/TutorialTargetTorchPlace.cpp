/*
 * Completes the torch step when torches are taken or when the loaded inventory shows one was owned
 * before, and controls the visibility of the torch place's body. Either route goes through
 * SetCompleted, whose shared announcement comes back to TutorialTargetCompleted and refreshes the
 * body. Other steps' announcements arrive there too, which is how the body shows up once this
 * step's turn comes.
 */
#include "tutorial/TutorialTargetTorchPlace.h"

#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "hub/TorchPlace.h"
#include "persistence/PlayerStorage.h"
#include "tutorial/TutorialController.h"

void TutorialTargetTorchPlace::Awake() {
    Necessary = true;
}

void TutorialTargetTorchPlace::OnEnable() {
    TutorialTarget::OnEnable();
    if (parentTorchPlace != nullptr) parentTorchPlace->TakeTorchAction.Add(this, &TutorialTargetTorchPlace::TakeTorch);
    // This hook does not depend on parentTorchPlace, so saved progress is restored even for a step
    // with no torch place.
    GameManager::PlayerLoadedAction.Add(this, &TutorialTargetTorchPlace::PlayerLoaded);
    TutorialController::TutorialTargetCompletedAction.Add(this, &TutorialTargetTorchPlace::TutorialTargetCompleted);
}

void TutorialTargetTorchPlace::OnDisable() {
    TutorialTarget::OnDisable();
    if (parentTorchPlace != nullptr)
        parentTorchPlace->TakeTorchAction.Remove(this, &TutorialTargetTorchPlace::TakeTorch);
    GameManager::PlayerLoadedAction.Remove(this, &TutorialTargetTorchPlace::PlayerLoaded);
    TutorialController::TutorialTargetCompletedAction.Remove(this,
                                                             &TutorialTargetTorchPlace::TutorialTargetCompleted);
}

void TutorialTargetTorchPlace::TakeTorch() {
    SetCompleted(true);
}

// Asks about past ownership rather than the present count, so a player who has used up every torch
// doesn't get the step again. Without player data the step is set to open.
void TutorialTargetTorchPlace::PlayerLoaded() {
    const bool owned = playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData &&
                       playerStorageSO->ConcretePlayerData->PlayerInventory.WasResourceInInventory(ResourceType::Torch);
    SetCompleted(owned);
}

void TutorialTargetTorchPlace::TutorialTargetCompleted() {
    const TutorialController* controller = Controller();
    engine::Node* body = parentTorchPlace != nullptr ? parentTorchPlace->BuildBody : nullptr;
    if (body == nullptr || controller == nullptr) return;
    // Hidden only until its step comes: a place the player has learned stays, so that witches
    // brought home while a later step runs can still be caged and pillars lit.
    const bool show = controller->GetTutorialTarget() == this || IsCompleted || controller->IsTutorialCompleted();
    // The handler runs on each announcement, most of which change nothing here, so the node is
    // touched only when its state differs.
    if (body->ActiveSelf() != show) body->SetActive(show);
}
