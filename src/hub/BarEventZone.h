#pragma once

#include <functional>

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class BarEventTrigger;
class DependencyContainer;

// A floor spot that fires once the hero has stood still on it for `interactableTimer` seconds.
// Moving the joystick restarts the countdown; after firing the zone waits until the hero moves.
class BarEventZone : public engine::Component {
public:
    static constexpr float kIdleDirectionSqr = 1e-10f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kRevertSeconds = 0.6f;

    DependencyContainer* dependencyContainerSO = nullptr;
    float interactableTimer = 0.5f;
    float interactScale = 1.3f;
    bool pulsation = false;
    // While set the zone neither counts down nor re-arms; leaving is still handled.
    bool BlockUsing = false;
    BarEventTrigger* eventTrigger = nullptr;
    engine::Hook<> OnInteractedAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Resets the countdown; the drawn forms also scale the drawing and empty the fill.
    virtual void DropFill(float scale);
    virtual void PlayPulsation() {}
    virtual void ChangeFilling(float) {}
    // Empties the fill slowly; `onCompleted` runs when that ends or is cut short.
    virtual void RevertFilling(std::function<void()> onCompleted);

    float InverseValue() const { return inverseValue; }

protected:
    float interactebleCurrenctTimer = 0.0f;

private:
    void EventTriggerEnter();
    void EventTriggerUpdate();
    void EventTriggerExit();
    bool JoystickIdle() const;

    bool used = false;
    float inverseValue = 0.0f;
};
