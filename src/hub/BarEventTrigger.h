#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "hub/ActionListner.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine
class DependencyContainer;

// Notices the hero near a floor zone. The hero entering the sphere starts a per-frame status
// routine; leaving is judged by distance (radius + 0.4), so a hero at the rim stays inside.
class BarEventTrigger : public engine::Component {
public:
    static constexpr float kExitMargin = 0.4f;

    DependencyContainer* dependencyContainerSO = nullptr;
    engine::SphereCollider* sphereTrigger = nullptr;
    ActionListner OnEnter;
    ActionListner OnUpdate;
    ActionListner OnExit;

    bool PlayerInRadius() const { return playerInRadius; }
    float StatusBarRadius() const;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine StatusBarUpdate();
    bool HeroWithinReach() const;

    bool playerInRadius = false;
    engine::RoutineHandle statusRoutine;
};
