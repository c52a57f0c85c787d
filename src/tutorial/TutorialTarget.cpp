/*
 * Holds the state shared by all tutorial steps and announces its changes. Level start makes the
 * step join the controller, and inventory refreshes recompute whether it can be done. Completion
 * comes from outside or from a derived class through SetCompleted, whose announcement lets
 * listeners work out again what to show.
 */
#include "tutorial/TutorialTarget.h"

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "persistence/PlayerStorage.h"
#include "tutorial/TutorialController.h"
#include "ui/InventoryList.h"

void TutorialTarget::OnEnable() {
    GameManager::LevelStartAction.Add(this, &TutorialTarget::Prepare);
    InventoryList::UpdatePlayerInventoryAction.Add(this, &TutorialTarget::InventoryUpdated);
}

void TutorialTarget::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &TutorialTarget::Prepare);
    InventoryList::UpdatePlayerInventoryAction.Remove(this, &TutorialTarget::InventoryUpdated);
}

TutorialController* TutorialTarget::Controller() const {
    return dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
}

void TutorialTarget::Prepare() {
    TutorialController* controller = Controller();
    if (controller == nullptr) {
        engine::Log::Warning("Tutorial step '" + GetNode().Name() + "' has no tutorial controller to join");
        return;
    }
    controller->AddTarget(*this);
    TutorialController::TutorialTargetCompletedAction.Raise();
}

// The flag is stored before the announcement, so listeners that query the controller see the new
// state. A listener must not call this in response, or the announcement would raise itself again
// without end.
void TutorialTarget::SetCompleted(bool completed) {
    IsCompleted = completed;
    TutorialController::TutorialTargetCompletedAction.Raise();
}

bool TutorialTarget::HoldsNeededResources() const {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return false;
    // Exactly the needed count is enough: 3 held for a need of 3 passes, 2 does not.
    return playerStorageSO->ConcretePlayerData->PlayerInventory.GetResourceCount(NeedResources.ResourceType) >=
           NeedResources.NeedCount;
}

void TutorialTarget::SetCanCompleted(bool can) {
    // Listeners run while CanCompleted still has its old value, so they must use the argument and
    // not the field.
    if (can != CanCompleted) ChangedCanCompletedAction.Raise(can);
    CanCompleted = can;
}

void TutorialTarget::InventoryUpdated() {
    SetCanCompleted(HoldsNeededResources());
}
