/*
 * Builds a pool of effect copies under its own node and plays them on request. Awake fills the
 * pool from the templates; while the controller is enabled, the static hook passes requests to
 * PlayParticle, which picks an idle copy, moves it and starts it. Whether a copy is idle is read
 * from its own IsBusy flag, so there is no separate free list to keep in step.
 */
#include "effects/ParticleController.h"

#include <string>

#include "effects/ParticleObject.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace {
constexpr ParticleType kTypes[] = {ParticleType::WitchHit, ParticleType::WitchDestruct,
                                   ParticleType::FireExplosition, ParticleType::PlayerUpgrade};
}

void ParticleController::Awake() {
    // The clamp comes before the multiplication because a negative size cast to size_t would be
    // huge; a size of 10 with the four types reserves 40.
    particleObjects.reserve(static_cast<std::size_t>(std::max(particlePoolSize, 0)) * std::size(kTypes));
    for (ParticleType type : kTypes) {
        for (int i = 0; i < particlePoolSize; ++i)
            CreateParticle(type);
    }
    // Show every copy once far below the world, so nothing is prepared for the first time in play.
    const std::vector<ParticleObject*> pooled = particleObjects;
    // The loop runs over a snapshot because PlayParticle may append to particleObjects when it
    // finds no idle copy, which could invalidate iterators into the member.
    for (ParticleObject* copy : pooled)
        PlayParticle(kWarmUpPosition, copy->particleType);
}

void ParticleController::OnEnable() {
    PlayParticleAction.Add(this, &ParticleController::PlayParticle);
}

void ParticleController::OnDisable() {
    PlayParticleAction.Remove(this, &ParticleController::PlayParticle);
}

ParticleObject* ParticleController::CreateParticle(ParticleType type) {
    const ParticleTemplate* source = nullptr;
    for (const ParticleTemplate& t : particleTemplates) {
        if (t.particleType == type && t.build) {
            source = &t;
            break;
        }
    }
    if (source == nullptr) return nullptr;
    engine::Node& copy = GetScene().Instantiate(source->build, &GetNode(), "Particle");
    auto* particle = copy.GetComponentInChildren<ParticleObject>();
    if (particle == nullptr) {
        engine::Log::Warning("ParticleController: the template of particle type " +
                             std::to_string(static_cast<int>(type)) + " has no ParticleObject");
        // Instantiate has already placed the copy under this node, so a copy that cannot join the
        // pool is removed again.
        GetScene().Destroy(copy);
        return nullptr;
    }
    // GetFreeParticle matches on this field, so the requested type replaces whatever the template
    // had set.
    particle->particleType = type;
    if (particle->ParticleSys() != nullptr) particle->ParticleSys()->Stop(true);
    particleObjects.push_back(particle);
    return particle;
}

ParticleObject* ParticleController::GetFreeParticle(ParticleType type) {
    for (ParticleObject* particle : particleObjects) {
        if (!particle->IsBusy && particle->particleType == type) return particle;
    }
    return CreateParticle(type);
}

void ParticleController::PlayParticle(glm::vec3 position, ParticleType type) {
    ParticleObject* particle = GetFreeParticle(type);
    if (particle == nullptr) return;
    particle->GetNode().SetPosition(position);
    particle->Play();
}
