/*
 * Runs the hub's travel point: it sends the hero to the current level when the floor zone fires,
 * and keeps the tutorial step and the gate's visibility in line with the game state. Hooks drive
 * it: a loaded player, witch movement and a return to the hub recompute the step, while a
 * completed tutorial target decides whether the gate shows. The teleport flag in the player record
 * keeps the step done, so EnterTrigger sets both.
 */
#include "locations/CatchWitchersPoint.h"

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "hero/HeroBackpack.h"
#include "hub/BarEventZone.h"
#include "hub/HubWitchersController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "ui/UIController.h"

void CatchWitchersPoint::OnEnable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Add(this, &CatchWitchersPoint::EnterTrigger);
    GameManager::PlayerLoadedAction.Add(this, &CatchWitchersPoint::PlayerLoaded);
    TutorialController::TutorialTargetCompletedAction.Add(this, &CatchWitchersPoint::TutorialTargetCompleted);
    HubWitchersController::WitchMovementAction.Add(this, &CatchWitchersPoint::WitchMovement);
    PlayerController::ChangedWorldAction.Add(this, &CatchWitchersPoint::PlayerChangedWorld);
}

// Removes the same handlers that OnEnable added; eventZone must not be swapped in between.
void CatchWitchersPoint::OnDisable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Remove(this, &CatchWitchersPoint::EnterTrigger);
    GameManager::PlayerLoadedAction.Remove(this, &CatchWitchersPoint::PlayerLoaded);
    TutorialController::TutorialTargetCompletedAction.Remove(this, &CatchWitchersPoint::TutorialTargetCompleted);
    HubWitchersController::WitchMovementAction.Remove(this, &CatchWitchersPoint::WitchMovement);
    PlayerController::ChangedWorldAction.Remove(this, &CatchWitchersPoint::PlayerChangedWorld);
}

// The tutorial target is optional, and a point without one can still travel.
void CatchWitchersPoint::SetTargetCompleted(bool completed) {
    if (tutorialTarget != nullptr) tutorialTarget->SetCompleted(completed);
}

// Sets the step from the recorded flag alone, then lets WitchMovement set it again with the caught
// witches counted in.
void CatchWitchersPoint::PlayerLoaded() {
    SetTargetCompleted(playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData &&
                       playerStorageSO->ConcretePlayerData->PlayerWorld.IsUsedTeleportToWitches);
    WitchMovement();
}

void CatchWitchersPoint::WitchMovement() {
    const HubWitchersController* hub =
        dependencyContainerSO != nullptr ? dependencyContainerSO->HubWitchersController : nullptr;
    const PlayerController* hero = dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    const HeroBackpack* backpack = hero != nullptr ? hero->Backpack() : nullptr;
    // Once the gate has been used the step stays done; before that it counts as done while caught
    // witches wait at home, so that a new player back from the tutorial hunt is led to the cage.
    const bool travelled = playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData &&
                           playerStorageSO->ConcretePlayerData->PlayerWorld.IsUsedTeleportToWitches;
    // A missing hub or backpack counts as holding no witches, so the step then rests on the other
    // conditions.
    SetTargetCompleted(travelled || (hub != nullptr && hub->WitchsCount() != 0) ||
                       (backpack != nullptr && backpack->Count() != 0));
}

void CatchWitchersPoint::TutorialTargetCompleted() {
    const TutorialController* tutorial =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    if (bodyContainer == nullptr || tutorial == nullptr) return;
    // The null test matters: without it, a point that has no target would match a tutorial that
    // has no current target.
    const bool show = (tutorialTarget != nullptr && tutorial->GetTutorialTarget() == tutorialTarget) ||
                      tutorial->IsTutorialCompleted();
    // Switches the node only on a change, so repeated completions do not activate it again.
    if (bodyContainer->ActiveSelf() != show) bodyContainer->SetActive(show);
}

// Recounts on arrival in the hub, when the backpack may hold witches caught on the trip.
void CatchWitchersPoint::PlayerChangedWorld(WorldType world) {
    if (world == WorldType::Hub) WitchMovement();
}

// Asks for the level before anything else, because GetCurrencyLevel may replace the copy when the
// recorded world has changed, and the arrival point has to come from the new one. Without a level
// it stops before the screen, the hero or the tutorial step is touched.
void CatchWitchersPoint::EnterTrigger() {
    LocationController* locations = dependencyContainerSO->LocationController;
    Level* target = locations != nullptr ? locations->GetCurrencyLevel() : nullptr;
    if (target == nullptr) {
        engine::Log::Error("The travel point has no level to travel to");
        return;
    }
    level = target;
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::ChangeLocation);
    // A level without a spawn point receives the hero at its own node.
    const engine::Node& arrival = level->SpawnPoint != nullptr ? *level->SpawnPoint : level->GetNode();
    if (dependencyContainerSO->PlayerController != nullptr)
        dependencyContainerSO->PlayerController->ChangePlayerPostion(arrival.Position(), kTravelSeconds,
                                                                     level->WorldType);
    SetTargetCompleted(true);
    // With the flag in the record, PlayerLoaded and WitchMovement keep the step done even when no
    // caught witches are left.
    if (playerStorageSO->ConcretePlayerData)
        playerStorageSO->ConcretePlayerData->PlayerWorld.SetCompletedTeleportToWitches();
}
