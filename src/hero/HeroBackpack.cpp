/*
 * Keeps two things in step: the inventory record, which is the truth, and the bodies on the hero's
 * back, which are a picture rebuilt from it. A catch first reserves a slot, later arrives as an
 * added unit that releases the reservation, and then the picture is cleared and refilled from the
 * record. Bodies and reservations share one count, which is compared with the capacity both when
 * the back is refilled and when the backpack is asked whether it is full. Body changes go through
 * the rebuild, so adding or dropping a unit never touches a slot directly.
 */
#include "hero/HeroBackpack.h"

#include <algorithm>

#include "effects/SoundManager.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "hero/BackpackPoint.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourceBody.h"
#include "resources/ResourcesBodyPool.h"
#include "resources/ResourcesStorage.h"
#include "ui/GamePanelController.h"
#include "upgrades/UIUpgradeBuild.h"

void HeroBackpack::Awake() {
    countInProgress = 0;
    if (backpackPoints.empty()) engine::Log::Error("HeroBackpack has no slots; nothing is shown on the back");
}

void HeroBackpack::OnEnable() {
    GameManager::PlayerLoadedAction.Add(this, &HeroBackpack::UpdateBackpack);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Add(this, &HeroBackpack::LoadBacpackSize);
}

void HeroBackpack::OnDisable() {
    GameManager::PlayerLoadedAction.Remove(this, &HeroBackpack::UpdateBackpack);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Remove(this, &HeroBackpack::LoadBacpackSize);
}

int HeroBackpack::ShownBodies() const {
    return static_cast<int>(
        std::count_if(backpackPoints.begin(), backpackPoints.end(),
                      [](const BackpackPoint* slot) { return slot->ParentBody() != nullptr; }));
}

// Reservations weigh as much as bodies, so a witch still in flight already blocks the next catch:
// with a capacity of 3, two bodies and one reservation give 3, and IsFull() is true.
int HeroBackpack::Count() const {
    return ShownBodies() + countInProgress;
}

void HeroBackpack::RaiseCheckHomeButton() {
    GamePanelController::CheckHomeButtonAction.Raise();
}

void HeroBackpack::LoadBacpackSize(PlayerPropertyType type) {
    // The upgrade hook reports other properties too; those leave the capacity alone.
    if (type != PlayerPropertyType::CapacityBag) return;
    if (gameStorageSO == nullptr) {
        engine::Log::Error("HeroBackpack has no game storage; its capacity stays as it is");
        return;
    }
    backpackSize =
        gameStorageSO->GameParameters().Balance.GetCurrencyProprtyValue(PlayerPropertyType::CapacityBag);
}

void HeroBackpack::ReserveResourceSlot() {
    countInProgress += 1;
    // The home button is refused while something is on its way in.
    RaiseCheckHomeButton();
}

void HeroBackpack::AddResource(ResourceType type) {
    // The reservation is released before the rebuild below, which measures Count() against the
    // capacity. With capacity 3, two bodies and this reservation, a late release would stop the
    // refill at two bodies and leave the new one out. The clamp lets a unit arrive without a
    // reservation.
    countInProgress = std::max(countInProgress - 1, 0);
    if (playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData) {
        playerStorageSO->ConcretePlayerData->PlayerInventory.AddResource(type, 1);
    } else {
        engine::Log::Error("HeroBackpack: no player record to put the caught witch into");
    }
    UpdateBackpack();
    RaiseCheckHomeButton();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::BackpackLand);
}

void HeroBackpack::DropResource(ResourceType type) {
    if (playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData) {
        playerStorageSO->ConcretePlayerData->PlayerInventory.DropResource(type, 1);
    } else {
        engine::Log::Error("HeroBackpack: no player record to take a witch from");
    }
    UpdateBackpack();
}

BackpackPoint* HeroBackpack::GetUpPoint() const {
    // The index is tested before it is decremented, so three slots are visited as 2, 1 and an
    // empty list ends at once despite the unsigned type. Slot 0 is left to the fallback, which
    // returns it with or without a body.
    for (std::size_t i = backpackPoints.size(); i-- > 1;) {
        if (backpackPoints[i]->ParentBody() != nullptr) return backpackPoints[i];
    }
    return backpackPoints.empty() ? nullptr : backpackPoints.front();
}

BackpackPoint* HeroBackpack::GetFreePoint() const {
    for (BackpackPoint* slot : backpackPoints) {
        if (slot->ParentBody() == nullptr) return slot;
    }
    return nullptr;
}

void HeroBackpack::UpdateBackpack() {
    LoadBacpackSize(PlayerPropertyType::CapacityBag);
    // Clearing comes before the early returns, so without a player record or a pool the back ends
    // up empty instead of showing stale bodies.
    for (BackpackPoint* slot : backpackPoints)
        slot->RemoveBody();
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return;
    ResourcesBodyPool* pool =
        dependencyContainerSO != nullptr ? dependencyContainerSO->ResourcesBodyPool : nullptr;
    if (pool == nullptr) {
        engine::Log::Error("HeroBackpack: no body pool in the registry; nothing is shown on the back");
        return;
    }

    for (const InventoryItem& item : playerStorageSO->ConcretePlayerData->PlayerInventory.InventoryItems()) {
        const Resource* record = resourcesStorageSO != nullptr
                                     ? resourcesStorageSO->Resources.GetResource(item.ResourceType)
                                     : nullptr;
        // Reserved slots count here as well: with capacity 3 and one witch in flight, at most two
        // bodies are placed.
        if (Count() >= backpackSize || record == nullptr || !record->FitsInBackpack) continue;
        for (int unit = 0; unit < item.Count; ++unit) {
            if (Count() >= backpackSize) break;
            BackpackPoint* slot = GetFreePoint();
            if (slot == nullptr) {
                // Fewer slots than the capacity: the stack stops at the top slot.
                if (!reportedMissingSlots) {
                    engine::Log::Warning("HeroBackpack: the capacity is larger than the slots on the back");
                    reportedMissingSlots = true;
                }
                return;
            }
            ResourceBody* body = pool->GetFreeBody(item.ResourceType);
            // Gives up on this item only; the next inventory item still gets its turn.
            if (body == nullptr) break;  // the pool has logged the missing template
            slot->SetBody(*body);
        }
    }
}
