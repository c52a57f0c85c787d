/*
 * Plays the particle system found on its own node and holds IsBusy while a timer runs, which is
 * how the pool knows to skip this copy.
 */
#include "effects/ParticleObject.h"

#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

void ParticleObject::Awake() {
    particleSys = GetNode().GetComponent<engine::ParticleSystem>();
    particleSystemRenderer =
        particleSys != nullptr ? particleSys->GetNode().GetComponent<engine::ParticleRenderer>() : nullptr;
}

void ParticleObject::Play() {
    if (particleSys == nullptr) return;
    particleSys->Play();
    // Without this, the wait from an earlier play could clear IsBusy while the new play is still
    // running.
    StopRoutine(busyRoutine);
    busyRoutine = StartRoutine(BusyForDuration(particleSys->duration));
}

engine::Routine ParticleObject::BusyForDuration(float seconds) {
    IsBusy = true;
    co_await engine::WaitRealSeconds{seconds};
    IsBusy = false;
}
