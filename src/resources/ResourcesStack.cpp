/*
 * Gathers collected amounts per resource type, then credits each to the player's inventory and
 * raises a floating number for it. AddNotify records the amount with the current game time, and
 * the list's hook leads back to AddedNotify, which restarts the delivery routine. An addition of
 * one type therefore also delays the types already waiting. The routine credits at most one type
 * per check, and removing the last record raises the hook that stops it.
 */
#include "resources/ResourcesStack.h"

#include "effects/HitPointController.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcesStorage.h"

void ResourcesStack::OnEnable() {
    ResourcesStackNotifies.AddedNotifyAction.Add(this, &ResourcesStack::AddedNotify);
    ResourcesStackNotifies.CompletedNotifyAction.Add(this, &ResourcesStack::CompletedNotify);
    // Disabling stopped the delivery; what was still gathering is delivered now rather than left
    // waiting for the next pickup.
    if (!ResourcesStackNotifies.StackNotifies().empty()) AddedNotify();
}

// Only the handlers are taken off; the gathered records stay in ResourcesStackNotifies, where
// OnEnable looks for them.
void ResourcesStack::OnDisable() {
    ResourcesStackNotifies.AddedNotifyAction.Remove(this, &ResourcesStack::AddedNotify);
    ResourcesStackNotifies.CompletedNotifyAction.Remove(this, &ResourcesStack::CompletedNotify);
}

void ResourcesStack::AddNotify(ResourceType type, int count) {
    ResourcesStackNotifies.AddNotify(type, count, GetScene().Time().Time());
}

void ResourcesStack::AddedNotify() {
    // Stopping the old routine keeps two from running side by side and starts the wait over. With
    // a delay of 0.3 s, coins added at 0 s and 0.2 s are first checked at about 0.5 s.
    StopRoutine(deliveryRoutine);
    deliveryRoutine = StartRoutine(DeliveryRoutine());
}

void ResourcesStack::CompletedNotify() {
    StopRoutine(deliveryRoutine);
}

engine::Routine ResourcesStack::DeliveryRoutine() {
    co_await engine::WaitSeconds{checkDelayNotify};
    for (;;) {
        const engine::Clock& clock = GetScene().Time();
        // Credited from a copy: removing the record ends it (and, when it was the last, this routine
        // after this step).
        if (const StackNotify* completed = ResourcesStackNotifies.GetCompletedNotify(clock.Time()))
            Credit(*completed);
        // Asked again after the credit: if another type is already complete, it waits 0.6 s + 0.3
        // s = 0.9 s at the default pace, so the numbers appear one by one. Otherwise the next
        // check comes after 0.3 s.
        if (ResourcesStackNotifies.GetCompletedNotify(clock.Time()) != nullptr) {
            co_await engine::WaitSeconds{2.0f * checkDelayNotify};
            co_await engine::WaitSeconds{checkDelayNotify};
        } else {
            co_await engine::WaitSeconds{checkDelayNotify};
        }
    }
}

void ResourcesStack::Credit(StackNotify notify) {
    if (playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData) {
        playerStorageSO->ConcretePlayerData->PlayerInventory.AddResource(notify.ResourceType, notify.Count);
        if (notify.ResourceType == ResourceType::Coin) coinsCollected += notify.Count;
    } else {
        engine::Log::Error("ResourcesStack: no player record to credit " + std::to_string(notify.Count) +
                           " of resource type " + std::to_string(static_cast<int>(notify.ResourceType)));
    }
    // Also reached after the error above; a record left in the list would be found complete and
    // logged again at later checks.
    ResourcesStackNotifies.RemoveNotify(notify.ResourceType);
    const Resource* record = resourcesStorageSO != nullptr
                                 ? resourcesStorageSO->Resources.GetResource(notify.ResourceType)
                                 : nullptr;
    HitPointController::PlayHitPointAction.Raise(
        GetNode().Position() + glm::vec3(0.0f, kHitPointHeight, 0.0f), notify.Count, engine::Color::White(),
        record != nullptr ? record->Icon : nullptr, 1.0f);
}
