/*
 * Counts down while the hero stands idle in the trigger's range and raises OnInteractedAction once
 * the time is up. The trigger's three hooks drive it: enter arms the countdown, update advances or
 * restarts it, exit resets the drawing. The virtual fill and scale methods let derived zones show
 * the same countdown without touching its logic.
 */
#include "hub/BarEventZone.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "hero/Joystick.h"
#include "hub/BarEventTrigger.h"

void BarEventZone::Awake() {
    used = false;
    DropFill(1.0f);
    if (pulsation) PlayPulsation();
}

void BarEventZone::OnEnable() {
    if (eventTrigger == nullptr) {
        engine::Log::Error("BarEventZone has no trigger and never fires");
    } else {
        eventTrigger->OnEnter.AddListner(this, &BarEventZone::EventTriggerEnter);
        eventTrigger->OnUpdate.AddListner(this, &BarEventZone::EventTriggerUpdate);
        eventTrigger->OnExit.AddListner(this, &BarEventZone::EventTriggerExit);
    }
    if (pulsation) PlayPulsation();
}

void BarEventZone::OnDisable() {
    if (eventTrigger == nullptr) return;
    eventTrigger->OnEnter.Remove(this, &BarEventZone::EventTriggerEnter);
    eventTrigger->OnUpdate.Remove(this, &BarEventZone::EventTriggerUpdate);
    eventTrigger->OnExit.Remove(this, &BarEventZone::EventTriggerExit);
}

void BarEventZone::DropFill(float) {
    interactebleCurrenctTimer = interactableTimer;
}

void BarEventZone::RevertFilling(std::function<void()>) {}

bool BarEventZone::JoystickIdle() const {
    const Joystick* joystick =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CurrencyJoystick : nullptr;
    if (joystick == nullptr) return true;  // nobody can steer, so the hero stands
    const glm::vec2 direction = joystick->Direction();
    return glm::dot(direction, direction) < kIdleDirectionSqr;
}

void BarEventZone::EventTriggerEnter() {
    if (BlockUsing) return;
    used = false;
    interactebleCurrenctTimer = interactableTimer;
    DropFill(interactScale);
}

void BarEventZone::EventTriggerUpdate() {
    const bool idle = JoystickIdle();
    // A zone that has fired stays here until the joystick moves, so standing still cannot fire it
    // twice. The frame that re-arms it does not count down.
    if (used) {
        if (idle || BlockUsing) return;
        used = false;
        interactebleCurrenctTimer = interactableTimer;
        DropFill(interactScale);
        return;
    }
    if (BlockUsing) return;
    if (!idle) {
        interactebleCurrenctTimer = interactableTimer;
        ChangeFilling(0.0f);
        return;
    }
    interactebleCurrenctTimer -= GetScene().Time().DeltaTime();
    // With a timer of 0.5 and 0.3 left the fill is 1 - 0.3 / 0.5 = 0.4. A timer of zero or less
    // skips the division and fires on the first idle update.
    inverseValue = interactableTimer > 0.0f
                       ? std::clamp(1.0f - interactebleCurrenctTimer / interactableTimer, 0.0f, 1.0f)
                       : 1.0f;
    ChangeFilling(inverseValue);
    if (interactebleCurrenctTimer <= 0.0f) {
        // Set before the hook is raised, so listeners run with the zone already spent.
        used = true;
        DropFill(1.0f);
        OnInteractedAction.Raise();
    }
}

void BarEventZone::EventTriggerExit() {
    used = false;
    DropFill(1.0f);
    if (pulsation) PlayPulsation();
}
