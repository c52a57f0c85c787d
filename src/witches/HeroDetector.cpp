/*
 * Runs a per-frame watch over the hero and at most one escape beside it. The watch measures
 * distance and angle and starts an escape when the hero is seen or close; shots come in through
 * PlayWaitEscape and PlayFastEscape instead. The escapes share the escapeRoutine handle: while it
 * is set the watch starts no other, and each escape routine clears it at its end. The outcome
 * passes to the witch through SetDetected.
 */
#include "witches/HeroDetector.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"
#include "witches/PlayerStats.h"
#include "witches/ThrowObjectControl.h"
#include "witches/Witch.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitcherStateBar.h"

void HeroDetector::OnDisable() {
    // Disabling stopped the routines.
    watchRoutine = {};
    escapeRoutine = {};
}

void HeroDetector::PlayDetector() {
    PlayerController* hero = dependencyContainerSO->PlayerController;
    heroTransform = hero != nullptr ? &hero->GetNode() : nullptr;
    // Preparing again would otherwise leave two watch loops running.
    StopRoutine(watchRoutine);
    if (heroTransform != nullptr) watchRoutine = StartRoutine(DetectorWork());
}

void HeroDetector::HideBadge() {
    if (witcherStateBar != nullptr) witcherStateBar->SetState(false, StateBarType::Warrning);
}

engine::Routine HeroDetector::DetectorWork() {
    for (;;) {
        if (parentWitch->IsStruck()) {
            HideBadge();
            co_await engine::NextFrame{};
            continue;
        }
        const glm::vec3 own = GetNode().Position();
        const glm::vec3 hero = heroTransform->Position();
        // Measured before the standing test, so Distance stays current while she walks; Angle and
        // DirectionToHero keep their last values.
        distance = glm::distance(own, hero);
        // Only a standing witch watches.
        if (parentWitch->AgentSpeed() != 0.0f) {
            HideBadge();
            co_await engine::NextFrame{};
            continue;
        }
        directionToHero = distance > 0.0f ? (hero - own) / distance : glm::vec3(0.0f);
        // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
        // it. The zero-distance guards avoid a division by zero.
        const float cosine = std::clamp(glm::dot(GetNode().Forward(), directionToHero), -1.0f, 1.0f);
        angle = distance > 0.0f ? glm::degrees(std::acos(cosine)) : 0.0f;
        if (distance >= warrningZone) {
            HideBadge();
            co_await engine::NextFrame{};
            continue;
        }
        // acos yields 0 to 180, so 45 covers 45 degrees to either side. A hero 10 away at 30
        // degrees is seen; at 90 degrees he only brings up the badge.
        const bool inView = !parentWitch->IsDetected() && -viewZone < angle && angle < viewZone;
        if (inView || distance < dangerousZone) {
            if (!escapeRoutine && !parentWitch->IsDetected()) {
                StartEscape(GetScene().Rng().Range(0, 2) == 0);
                // Passes at once when StartEscape only raised the alarm; otherwise the watch
                // pauses until the escape clears its handle.
                co_await engine::WaitUntil{[this] { return !escapeRoutine; }};
            }
        } else if (witcherStateBar != nullptr) {
            witcherStateBar->SetState(true, StateBarType::Warrning);
        }
        co_await engine::NextFrame{};
    }
}

void HeroDetector::StartEscape(bool playFear) {
    // An empty handle is what the watch waits for, and the alarm-only path below starts nothing
    // that would clear it later.
    escapeRoutine = {};
    if (!playFear || parentWitch->IsDetected()) {
        // Without the cower the escape is only the alarm: no routine needed.
        parentWitch->SetDetected(true);
        return;
    }
    escapeRoutine = StartRoutine(WaitForEscape());
}

void HeroDetector::LookAtHero() {
    if (heroTransform != nullptr) GetNode().LookAt(heroTransform->Position());
}

engine::Routine HeroDetector::WaitForEscape() {
    if (witcherStateBar != nullptr) witcherStateBar->SetState(true, StateBarType::Dangerous);
    LookAtHero();
    if (parentWitch->WitchAnimationController() != nullptr)
        parentWitch->WitchAnimationController()->PlayFear();
    // Backs away without turning.
    const engine::Node& node = parentWitch->GetNode();
    parentWitch->SetDestinationAgent(node.Position() - node.Forward() * kBackAwayDistance, 0.0f,
                                     kBackAwaySpeed, 0.0f);
    co_await engine::WaitSeconds{kFearSeconds};
    parentWitch->SetDetected(true);
    escapeRoutine = {};
}

void HeroDetector::PlayWaitEscape() {
    StopRoutine(escapeRoutine);
    engine::Random& random = GetScene().Rng();
    if (random.Range(0, 3) != 0) {
        escapeRoutine = StartRoutine(WaitForThrowObject());
    } else {
        StartEscape(random.Range(0, 2) == 0);
    }
}

void HeroDetector::PlayFastEscape() {
    // The stopped routine no longer reaches its own SetDetected, so the alarm is raised here.
    parentWitch->SetDetected(true);
    StopRoutine(escapeRoutine);
    if (parentWitch->WitchAnimationController() != nullptr) parentWitch->WitchAnimationController()->Rebind();
}

bool HeroDetector::CanThrowObject() const {
    return !parentWitch->IsStruck() && parentWitch->PlayerStats() != nullptr &&
           parentWitch->PlayerStats()->Health() == 0;
}

engine::Routine HeroDetector::WaitForThrowObject() {
    if (CanThrowObject()) {
        LookAtHero();
        if (parentWitch->WitchAnimationController() != nullptr)
            parentWitch->WitchAnimationController()->SetThrowObjectKey();
    }
    co_await engine::WaitSeconds{kThrowWindUpSeconds};
    // Asked again because she may have been hooked during the wind-up.
    if (CanThrowObject() && parentWitch->ThrowObjectControl() != nullptr && heroTransform != nullptr) {
        const glm::vec3 from = parentWitch->HandTransform() != nullptr
                                   ? parentWitch->HandTransform()->Position()
                                   : parentWitch->GetNode().Position();
        // The callback captures the container instead of this component and looks the hero up at
        // landing, so a hero gone by then is skipped.
        DependencyContainer* registry = dependencyContainerSO;
        parentWitch->ThrowObjectControl()->PlayThrow(
            from, heroTransform->Position() + glm::vec3(0, kThrowTargetHeight, 0), [registry] {
                if (registry->PlayerController != nullptr)
                    registry->PlayerController->PlayDizzy(kDizzySeconds);
            });
        // Outlasts the 0.6 second flight, so the alarm comes about 1.9 seconds after landing.
        co_await engine::WaitSeconds{kThrowRecoverSeconds};
        parentWitch->SetDetected(true);
    }
    escapeRoutine = {};
}
