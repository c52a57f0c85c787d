/*
 * Turns the hero's presence near a floor zone into enter, update and exit calls. The physics
 * callback only starts the routine; from then on the routine measures the distance itself each
 * frame and raises OnExit one frame after the hero is found out of reach. With a sphere radius of
 * 2 the hero counts as gone at 2.4.
 */
#include "hub/BarEventTrigger.h"

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "core/Tags.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"

float BarEventTrigger::StatusBarRadius() const {
    return sphereTrigger != nullptr ? sphereTrigger->Radius() * 2.0f : 0.0f;
}

void BarEventTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetNode().CompareTag(Tags::Player)) return;
    // Entering again while the routine runs restarts it, so listeners can get a second OnEnter
    // with no OnExit between.
    StopRoutine(statusRoutine);
    playerInRadius = true;
    statusRoutine = StartRoutine(StatusBarUpdate());
}

bool BarEventTrigger::HeroWithinReach() const {
    const ::PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero == nullptr || sphereTrigger == nullptr) {
        engine::Log::Error("BarEventTrigger cannot find the hero or its sphere; the zone counts as left");
        return false;
    }
    const float distance = glm::distance(hero->GetNode().Position(), GetNode().Position());
    return distance < sphereTrigger->Radius() + kExitMargin;
}

engine::Routine BarEventTrigger::StatusBarUpdate() {
    OnEnter.Invoke();
    for (;;) {
        if (!playerInRadius) {
            OnExit.Invoke();
            co_return;
        }
        OnUpdate.Invoke();
        playerInRadius = HeroWithinReach();
        co_await engine::NextFrame{};
    }
}
