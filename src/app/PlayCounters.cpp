#include "app/PlayCounters.h"

#include "core/GameManager.h"
#include "effects/ParticleController.h"
#include "hero/Harpoon.h"
#include "persistence/PlayerStorage.h"
#include "resources/PickUpsPoolController.h"

PlayCounters::PlayCounters(Harpoon* harpoon, const PlayerStorage& playerStorage) : playerStorage(playerStorage) {
    // Every hit of the rope's tip on a witch plays the witch-hit effect once.
    ParticleController::PlayParticleAction.Add(this, &PlayCounters::ParticlePlayed);
    if (harpoon != nullptr) harpoon->FinishRopeWorkAction.AddListener(this, [this] { ++shots; });
    GameManager::PlayerLoadedAction.Add(this, &PlayCounters::PlayerLoaded);
    PickUpsPoolController::CreatePickUpAction.Add(this, &PlayCounters::PickUpCreated);
}

void PlayCounters::ParticlePlayed(glm::vec3, ParticleType type) {
    if (type == ParticleType::WitchHit) ++hits;
}

void PlayCounters::PlayerLoaded() {
    burningsAtLoad = BurningsSaved();
}

void PlayCounters::PickUpCreated(glm::vec3, glm::vec3, ResourceType type, int reward) {
    if (type == ResourceType::Coin) coinsPaidOut += reward;
}

int PlayCounters::BurningsSaved() const {
    if (!playerStorage.ConcretePlayerData) return 0;
    int burnings = 0;
    for (const PlayerFire& fire : playerStorage.ConcretePlayerData->PlayerWorld.PlayerFires())
        burnings += fire.TotalPlaced;
    return burnings;
}

int PlayCounters::BurningsCompleted() const {
    return BurningsSaved() - burningsAtLoad;
}
