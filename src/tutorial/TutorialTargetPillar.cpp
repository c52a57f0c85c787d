/*
 * Ties a pillar's events to its tutorial step. A burning completes it directly, loaded data
 * restores completion from the saved total, and the start of the mini-game drops the marker. The
 * pillar's state also gates the base class's resource check on each inventory refresh.
 */
#include "tutorial/TutorialTargetPillar.h"

#include "hub/BurningPillar.h"
#include "persistence/PlayerFire.h"

void TutorialTargetPillar::Awake() {
    Necessary = true;
}

void TutorialTargetPillar::OnEnable() {
    TutorialTarget::OnEnable();
    // The base hooks are already in place by now, so a step without a pillar still joins the
    // tutorial.
    if (parentPillar == nullptr) return;
    parentPillar->BurnedWitchAction.Add(this, &TutorialTargetPillar::BurnedWitch);
    parentPillar->LoadedDataAction.Add(this, &TutorialTargetPillar::LoadedData);
    parentPillar->PlayerStartedMiniGameAction.Add(this, &TutorialTargetPillar::PlayerStartedMiniGame);
}

void TutorialTargetPillar::OnDisable() {
    TutorialTarget::OnDisable();
    if (parentPillar == nullptr) return;
    parentPillar->BurnedWitchAction.Remove(this, &TutorialTargetPillar::BurnedWitch);
    parentPillar->LoadedDataAction.Remove(this, &TutorialTargetPillar::LoadedData);
    parentPillar->PlayerStartedMiniGameAction.Remove(this, &TutorialTargetPillar::PlayerStartedMiniGame);
}

void TutorialTargetPillar::BurnedWitch() {
    SetCompleted(true);
}

// No saved record or a TotalPlaced of 0 leaves the step open; 1 or more completes it, even if the
// pillar stands empty now.
void TutorialTargetPillar::LoadedData() {
    const PlayerFire* saved = parentPillar->PlayerFireData();
    SetCompleted(saved != nullptr && saved->TotalPlaced > 0);
}

void TutorialTargetPillar::PlayerStartedMiniGame() {
    // The hero is at the pillar: the marker would only stand in the way of the mini-game.
    UseAdditionalArrow = false;
}

void TutorialTargetPillar::InventoryUpdated() {
    // An unoccupied pillar rules the step out whatever the player holds. Only a busy one goes on
    // to the base check of the needed resources.
    if (parentPillar == nullptr || !parentPillar->IsBusy()) {
        CanCompleted = false;
        return;
    }
    TutorialTarget::InventoryUpdated();
}
