#pragma once

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "effects/ParticleType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

class ParticleObject;

// Plays pooled particle effects by type at a point. Every copy is made and shown once, far below the
// world, when the controller is created, so the first real effect costs nothing extra.
class ParticleController : public engine::Component {
public:
    // An authored effect template: the type it plays and the function that builds it.
    struct ParticleTemplate {
        ParticleType particleType = ParticleType::WitchHit;
        engine::Template build;
    };

    static inline engine::Hook<glm::vec3, ParticleType> PlayParticleAction;

    int particlePoolSize = 10;
    std::vector<ParticleTemplate> particleTemplates;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayParticle(glm::vec3 position, ParticleType type);
    // The first idle copy of the type; a new copy when all are busy; null without a template.
    ParticleObject* GetFreeParticle(ParticleType type);

    const std::vector<ParticleObject*>& ParticleObjects() const { return particleObjects; }

    static constexpr glm::vec3 kWarmUpPosition{0.0f, -100.0f, 0.0f};

private:
    ParticleObject* CreateParticle(ParticleType type);

    std::vector<ParticleObject*> particleObjects;
};
