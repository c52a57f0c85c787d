#pragma once

#include "core/ResourceType.h"
#include "engine/routine/Routine.h"
#include "resources/PickUpObject.h"

namespace engine {
class Node;
}
class DependencyContainer;
class ResourcesStack;

// A wobbling pile of one resource on the ground, worth `RewardedCount`. Walking into it sends a copy
// flying to the hero's backpack and hands the amount to the hero's stack, which credits it a moment
// later. Made and reused by the pickup pool: lying on the ground while active, parked otherwise.
class PickUpResource : public PickUpObject {
public:
    static constexpr float kWobbleSeconds = 0.6f;
    static constexpr float kWobbleStrength = 90.0f;
    static constexpr int kWobbleVibrato = 10;
    static constexpr float kWobbleRandomness = 90.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    // The visible pile; it wobbles.
    engine::Node* BodyTransform = nullptr;
    int RewardedCount = 0;
    // Authored on the template.
    ::ResourceType ResourceType = ::ResourceType::Coin;

    bool IsBusy() const;

    // Placed anew: collectable from the next frame on (so that a hero already standing there enters
    // its trigger afresh), and wobbling.
    void Config() override;
    void PickUp(engine::Node& pointPickUp) override;
    void OnDisable() override;

private:
    engine::Routine ArmRoutine();
    void SetArmed(bool armed);
    void StartWobble();
    ResourcesStack* HeroStack() const;

    engine::RoutineHandle armRoutine;
};
