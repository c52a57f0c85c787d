#include "locations/CatchWitchersPoint.h"

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "ui/UIController.h"

void CatchWitchersPoint::OnEnable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Add(this, &CatchWitchersPoint::EnterTrigger);
}

void CatchWitchersPoint::OnDisable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Remove(this, &CatchWitchersPoint::EnterTrigger);
}

void CatchWitchersPoint::EnterTrigger() {
    LocationController* locations = dependencyContainerSO->LocationController;
    Level* target = locations != nullptr ? locations->GetCurrencyLevel() : nullptr;
    if (target == nullptr) {
        engine::Log::Error("The travel point has no level to travel to");
        return;
    }
    level = target;
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::ChangeLocation);
    const engine::Node& arrival = level->SpawnPoint != nullptr ? *level->SpawnPoint : level->GetNode();
    if (dependencyContainerSO->PlayerController != nullptr)
        dependencyContainerSO->PlayerController->ChangePlayerPostion(arrival.Position(), kTravelSeconds,
                                                                     level->WorldType);
    if (playerStorageSO->ConcretePlayerData)
        playerStorageSO->ConcretePlayerData->PlayerWorld.SetCompletedTeleportToWitches();
}
