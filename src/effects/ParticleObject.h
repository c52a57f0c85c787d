#pragma once

#include "effects/ParticleType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class ParticleRenderer;
}  // namespace engine

// One pooled effect. Busy for the particle system's main duration of real time after each play.
class ParticleObject : public engine::Component {
public:
    ParticleType particleType = ParticleType::WitchHit;

    bool IsBusy = false;

    void Awake() override;

    void Play();
    engine::ParticleSystem* ParticleSys() const { return particleSys; }
    engine::ParticleRenderer* ParticleSystemRenderer() const { return particleSystemRenderer; }

private:
    engine::Routine BusyForDuration(float seconds);

    engine::ParticleSystem* particleSys = nullptr;
    engine::ParticleRenderer* particleSystemRenderer = nullptr;
    engine::RoutineHandle busyRoutine;
};
