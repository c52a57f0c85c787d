#include "app/PlayCounters.h"

#include "effects/ParticleController.h"
#include "hero/Harpoon.h"

PlayCounters::PlayCounters(Harpoon* harpoon) {
    // Every hit of the rope's tip on a witch plays the witch-hit effect once.
    ParticleController::PlayParticleAction.Add(this, &PlayCounters::ParticlePlayed);
    if (harpoon != nullptr) harpoon->FinishRopeWorkAction.AddListener(this, [this] { ++shots; });
}

void PlayCounters::ParticlePlayed(glm::vec3, ParticleType type) {
    if (type == ParticleType::WitchHit) ++hits;
}
