/*
 * Refills the hero's torches when the floor zone reports an interaction, and enters itself in the
 * registry for others to find. OnEnable and OnDisable tie PickUpTorch to the zone's event;
 * PickUpTorch raises the count in the player's inventory to the configured maximum and shows a
 * floating message whether or not there was room. A missing registry or zone is logged and the
 * rest goes on without it.
 */
#include "hub/TorchPlace.h"

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "core/ResourceType.h"
#include "effects/HitPointController.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcesStorage.h"

void TorchPlace::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("TorchPlace has no registry; fire staff cannot find it");
    } else {
        dependencyContainerSO->TorchPlace = this;
    }
    if (eventZone == nullptr) engine::Log::Error("TorchPlace has no floor zone; no torch can be taken");
}

void TorchPlace::OnEnable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Add(this, &TorchPlace::PickUpTorch);
}

// Mirrors OnEnable, so that enabling the place again does not subscribe it twice.
void TorchPlace::OnDisable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Remove(this, &TorchPlace::PickUpTorch);
}

glm::vec3 TorchPlace::TorchPlaceForMinions() const {
    return eventZone != nullptr ? eventZone->GetNode().Position() : GetNode().Position();
}

const engine::Sprite* TorchPlace::TorchIcon() const {
    if (resourcesStorageSO == nullptr) return nullptr;
    const Resource* torch = resourcesStorageSO->Resources.GetResource(ResourceType::Torch);
    return torch != nullptr ? torch->Icon : nullptr;
}

void TorchPlace::PickUpTorch() {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData || gameStorageSO == nullptr) {
        engine::Log::Error("TorchPlace: no player record or configuration; no torch is given");
        return;
    }
    PlayerInventory& inventory = playerStorageSO->ConcretePlayerData->PlayerInventory;
    const int count = inventory.GetResourceCount(ResourceType::Torch);
    const int max = gameStorageSO->GameParameters().Balance.TorchMaxCount;
    if (count < max) {
        // The whole shortfall is given at once: with 2 torches and a maximum of 5 the gain is 3,
        // which the message shows.
        const int gain = max - count;
        inventory.AddResource(ResourceType::Torch, gain);
        // Without a hero the message floats over the floor zone instead; the torches are given all
        // the same.
        const PlayerController* hero =
            dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
        const glm::vec3 over = hero != nullptr ? hero->GetNode().Position() : TorchPlaceForMinions();
        HitPointController::PlayHitPointAction.Raise(over + glm::vec3(0.0f, kGainHeight, 0.0f), gain,
                                                     engine::Color::White(), TorchIcon(), 1.0f);
        TakeTorchAction.Raise();
        return;
    }
    // Already at the maximum or above it: the inventory stays as it is and TakeTorchAction is not
    // raised.
    HitPointController::PlayHitPointStringAction.Raise(
        GetNode().Position() + glm::vec3(0.0f, kFullHeight, 0.0f), "MAX",
        gameStorageSO->GameParameters().ColorWarrning, TorchIcon(), 1.0f);
}
