#pragma once

#include <vector>

#include "effects/ParticleController.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine
class DependencyContainer;
class SoundsStorage;

// The authored effects: the four pooled particle effects, the pillar fire and the cheering
// confetti, the floating-number template, the sound catalogue with its clips (synthesised once in
// the background, kept for the process) and the pooled audio source.
class EffectsContent {
public:
    // The particle, floating-number and sound controllers, as children of `parent`.
    static void Build(engine::Node& parent, DependencyContainer& registry);

    static std::vector<ParticleController::ParticleTemplate> ParticleTemplates();
    static void HitSpark(engine::Node& node);
    static void WitchPuff(engine::Node& node);
    static void FireExplosion(engine::Node& node);
    static void UpgradeBurst(engine::Node& node);

    // A pillar's fire, loops until stopped: a small fire at local scale 1. Its sizes, speeds and
    // spread follow the node's scale, so the pillar grows it into a blaze by scaling the node.
    static engine::ParticleSystem& PillarFire(engine::Node& node);
    // A burst of confetti over a happy visitor.
    static engine::ParticleSystem& Confetti(engine::Node& node);

    static void HitPoint(engine::Node& node);
    static void AudioSource(engine::Node& node);
    static const SoundsStorage& Sounds();
};
