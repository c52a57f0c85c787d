/*
 * Handles the harpoon tip touching a witch: it applies damage, plays effects, alarms witches
 * nearby, and either hooks the struck witch or sends it fleeing. A hooked witch is held in
 * targetTransform, which LateUpdate drags after the tip once the harpoon is returning. The
 * harpoon's finish hook clears that target, so the subscription made in OnEnable is needed before
 * another witch can be hooked.
 */
#include "hero/HarpoonTrigger.h"

#include <algorithm>

#include "effects/SoundManager.h"
#include "core/DependencyContainer.h"
#include "core/Tags.h"
#include "effects/ParticleController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/Harpoon.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"
#include "witches/HeroDetector.h"
#include "witches/PlayerStats.h"
#include "witches/Witch.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchesController.h"

void HarpoonTrigger::OnEnable() {
    if (parentHarpoon != nullptr)
        parentHarpoon->FinishRopeWorkAction.Add(this, &HarpoonTrigger::FinishRopeWork);
}

void HarpoonTrigger::OnDisable() {
    if (parentHarpoon != nullptr) {
        parentHarpoon->FinishRopeWorkAction.Remove(this, &HarpoonTrigger::FinishRopeWork);
    }
}

void HarpoonTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Witch)) return;
    if (parentHarpoon == nullptr || dependencyContainerSO == nullptr) return;
    const PlayerController* hero = dependencyContainerSO->PlayerController;
    const WitchDetector* detector = hero != nullptr ? hero->WitchDetector() : nullptr;
    // Whatever witch body the tip touched, the hit goes to the targeted witch.
    tempWitch = detector != nullptr ? detector->CurrencyWitchTarget() : nullptr;
    // Touches during the pull back do nothing, so a returning rope cannot hurt or hook a witch.
    if (tempWitch == nullptr || parentHarpoon->CanReturn()) return;

    ::PlayerStats* stats = tempWitch->PlayerStats();
    if (stats != nullptr) stats->Damage(parentHarpoon->Damage);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::HarpoonHit);
    const glm::vec3 position = tempWitch->GetNode().Position();
    ParticleController::PlayParticleAction.Raise(position + glm::vec3(0.0f, kHitEffectHeight, 0.0f),
                                                 ParticleType::WitchHit);

    if (WitchesController* witches = dependencyContainerSO->WitchesController) {
        for (Witch* witch : witches->GetWitchsInRadius(position, kAlarmRadius)) {
            // The struck witch is left out because its own reaction is chosen below.
            if (witch != tempWitch && witch->HeroDetector() != nullptr)
                witch->HeroDetector()->PlayWaitEscape();
        }
    }

    // Read after the damage above, so the blow that brings health to 0 is the one that hooks. A
    // witch without stats never counts as killed.
    const bool killed = stats != nullptr && stats->Health() == 0;
    // An empty targetTransform means the hook is free; one witch at most is dragged per shot.
    if (targetTransform == nullptr && killed) {
        if (tempWitch->WitchAnimationController() != nullptr) tempWitch->WitchAnimationController()->Hit();
        ChangeTarget(*tempWitch);
        tempWitch->SetStruck(true);
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::WitchHooked);
    } else if (tempWitch->HeroDetector() != nullptr) {
        tempWitch->HeroDetector()->PlayFastEscape();
    }
}

void HarpoonTrigger::ChangeTarget(Witch& witch) {
    targetWitch = &witch;
    targetTransform = &witch.GetNode();
    // Remembers where the witch stood relative to this node, so it does not snap onto the tip.
    // With the tip at z 8 and the witch at z 9, the offset is 1, and a tip back at z 4 draws the
    // witch towards z 5.
    targetOffset = targetTransform->Position() - GetNode().Position();
    witch.SetActiveCollision(false);
}

void HarpoonTrigger::LateUpdate() {
    if (targetTransform == nullptr || parentHarpoon == nullptr || !parentHarpoon->CanReturn()) return;
    // Clamped to 1 so that a long frame puts the witch on its goal instead of past it.
    const float factor = std::clamp(GetScene().Time().DeltaTime() * kDragRate, 0.0f, 1.0f);
    const glm::vec3 current = targetTransform->Position();
    const glm::vec3 goal = GetNode().Position() + targetOffset;
    targetTransform->SetPosition(current + (goal - current) * factor);
}

void HarpoonTrigger::FinishRopeWork() {
    targetTransform = nullptr;
}
