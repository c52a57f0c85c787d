/*
 * Tallies what happens in one game by subscribing to static and per-object actions in the
 * constructor, then answers queries from plain integers. Shots, hits, lightings, coins and
 * upgrades are added up as they are announced. Burnings completed and torches taken are instead
 * differences between the totals in the player record now and those at load. PlayerLoaded stores
 * that baseline, so subscribing has to come before the load is announced, or earlier games' totals
 * would be counted too.
 */
#include "app/PlayCounters.h"

#include <vector>

#include "core/GameManager.h"
#include "effects/ParticleController.h"
#include "engine/scene/Node.h"
#include "hero/Harpoon.h"
#include "hub/BurningPillar.h"
#include "persistence/PlayerStorage.h"
#include "resources/PickUpsPoolController.h"
#include "upgrades/UIUpgradeBuild.h"

PlayCounters::PlayCounters(Harpoon* harpoon, const PlayerStorage& playerStorage, const engine::Node* hub)
    : playerStorage(playerStorage) {
    // Every hit of the rope's tip on a witch plays the witch-hit effect once.
    ParticleController::PlayParticleAction.Add(this, &PlayCounters::ParticlePlayed);
    if (harpoon != nullptr) harpoon->FinishRopeWorkAction.AddListener(this, [this] { ++shots; });
    GameManager::PlayerLoadedAction.Add(this, &PlayCounters::PlayerLoaded);
    PickUpsPoolController::CreatePickUpAction.Add(this, &PlayCounters::PickUpCreated);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Add(this, &PlayCounters::PropertyUpgraded);
    if (hub == nullptr) return;
    // A burning starts while the hero's lighting is still under way; the staff's starts without one.
    std::vector<BurningPillar*> pillars;
    hub->GetComponentsInChildren(pillars);
    for (BurningPillar* pillar : pillars) {
        // The flag is read when the burning is announced, not here, so one pillar can add to
        // either count in turn.
        pillar->BurnedWitchAction.AddListener(this, [this, pillar] {
            if (pillar->playerUsedMiniGame) {
                ++burningsLitByHero;
            } else {
                ++burningsLitByStaff;
            }
        });
    }
}

void PlayCounters::ParticlePlayed(glm::vec3, ParticleType type) {
    if (type == ParticleType::WitchHit) ++hits;
}

void PlayCounters::PlayerLoaded() {
    burningsAtLoad = BurningsSaved();
    torchesAtLoad = TorchesSaved();
}

void PlayCounters::PropertyUpgraded(PlayerPropertyType type) {
    const auto index = static_cast<std::size_t>(type);
    // The array has four slots; a type with a value of 4 or more is ignored instead of writing
    // past the end.
    if (index < upgradesBought.size()) ++upgradesBought[index];
}

int PlayCounters::UpgradesBought(PlayerPropertyType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < upgradesBought.size() ? upgradesBought[index] : 0;
}

void PlayCounters::PickUpCreated(glm::vec3, glm::vec3, ResourceType type, int reward) {
    // Adds the reward, not the number of pick-ups: two coin pick-ups worth 5 and 10 add 15.
    if (type == ResourceType::Coin) coinsPaidOut += reward;
}

int PlayCounters::BurningsSaved() const {
    if (!playerStorage.ConcretePlayerData) return 0;
    int burnings = 0;
    // Pillar totals of 3 and 2 give 5; with 4 at load, BurningsCompleted returns 1.
    for (const PlayerFire& fire : playerStorage.ConcretePlayerData->PlayerWorld.PlayerFires())
        burnings += fire.TotalPlaced;
    return burnings;
}

int PlayCounters::BurningsCompleted() const {
    return BurningsSaved() - burningsAtLoad;
}

int PlayCounters::TorchesSaved() const {
    if (!playerStorage.ConcretePlayerData) return 0;
    for (const InventoryItem& item : playerStorage.ConcretePlayerData->PlayerInventory.InventoryItems()) {
        if (item.ResourceType == ResourceType::Torch) return item.Total;
    }
    return 0;
}

int PlayCounters::TorchesTaken() const {
    return TorchesSaved() - torchesAtLoad;
}
