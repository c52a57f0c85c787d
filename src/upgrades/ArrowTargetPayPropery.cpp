/*
 * Switches an arrow on while one of its goals is affordable. An inventory update asks the tutorial
 * first and walks the goals only once that is over, so it drops no goal before then. The walk also
 * edits the goal list and records what it looked at, which makes it more than a plain query.
 */
#include "upgrades/ArrowTargetPayPropery.h"

#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "persistence/PlayerStorage.h"
#include "tutorial/TutorialController.h"
#include "ui/InventoryList.h"
#include "upgrades/UpgradeOffer.h"

void ArrowTargetPayPropery::Awake() {
    if (arrowTransform != nullptr) arrowTransform->SetActive(false);
}

void ArrowTargetPayPropery::OnEnable() {
    InventoryList::UpdatePlayerInventoryAction.Add(this, &ArrowTargetPayPropery::UpdatePlayerInventory);
}

// The hook is static and outlives this component, so the listener has to leave it here.
void ArrowTargetPayPropery::OnDisable() {
    InventoryList::UpdatePlayerInventoryAction.Remove(this, &ArrowTargetPayPropery::UpdatePlayerInventory);
}

bool ArrowTargetPayPropery::IsTutorialCompleted() const {
    // The tutorial answers through its controller in the registry; without one it is not over.
    const TutorialController* tutorial =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    return tutorial != nullptr && tutorial->IsTutorialCompleted();
}

void ArrowTargetPayPropery::UpdatePlayerInventory() {
    const bool show = IsTutorialCompleted() && CanTargetBuy();
    if (arrowTransform != nullptr && arrowTransform->ActiveSelf() != show) arrowTransform->SetActive(show);
}

bool ArrowTargetPayPropery::CanTargetBuy() {
    if (gameStorageSO == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Error("Pay arrow has no balance or player record; it stays hidden");
        return false;
    }
    const PlayerData& record = *playerStorageSO->ConcretePlayerData;
    const Balance& balance = gameStorageSO->GameParameters().Balance;
    // Erasing returns the next goal, so only the branches that keep a goal advance by hand. With
    // TargetLevel 3, a property at level 2 is still priced and one at level 3 is dropped.
    for (auto goal = shopTargetSets.begin(); goal != shopTargetSets.end();) {
        // Recorded before any test: on true, targetSet and targetPrice describe the same goal; on
        // false, targetSet may be a goal just dropped.
        targetSet = *goal;
        const int level = record.PlayerPropertiesValues.GetPropertyLevel(goal->PlayerPropertyType);
        if (level >= goal->TargetLevel) {
            goal = shopTargetSets.erase(goal);
            continue;
        }
        const PlayerPropertySet* set = balance.GetPropertySet(goal->PlayerPropertyType);
        if (set == nullptr) {
            engine::Log::Error("Pay arrow goal without a property set: " +
                               std::to_string(static_cast<int>(goal->PlayerPropertyType)));
            ++goal;
            continue;
        }
        // The same price and top-level rule as the shop's buy button.
        const UpgradeOffer offer = UpgradeOffer::Of(*set, record);
        targetPrice = offer.Price;
        // List order is priority: goals after the first affordable one are not examined in this
        // call.
        if (offer.CanBuy) return true;
        ++goal;
    }
    return false;
}
