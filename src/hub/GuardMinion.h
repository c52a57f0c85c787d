#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "core/StateMachine.h"
#include "engine/scene/Component.h"
#include "hub/IPlayerEnviroment.h"

namespace engine {
class NavAgent;
}
class BurningPillar;
class Cage;
class DependencyContainer;
class GuardAnimationController;
class GuardMinionBaseState;
class GuardMinionMoveToCageState;
class GuardMinionSpendWitchState;
class WitchInHub;

// The guard of a fire zone: while its pillar is empty it claims a caged witch, fetches her from her
// cage and ties her to the pillar.
class GuardMinion : public engine::Component, public IPlayerEnviroment {
public:
    static constexpr float kCageForgetDistance = 5.0f;

    GuardMinion();
    ~GuardMinion() override;

    DependencyContainer* dependencyContainerSO = nullptr;
    engine::NavAgent* agent = nullptr;
    GuardAnimationController* guardAnimationController = nullptr;
    BurningPillar* ParentBurningPillar = nullptr;

    void LateUpdate() override;

    bool IsLoaded() const override { return isLoaded; }
    void SetIsLoaded(bool loaded) override { isLoaded = loaded; }
    ::Zone* ParentZone() const override { return parentZone; }
    void SetParentZone(::Zone* zone) override { parentZone = zone; }
    void Init() override;
    void Load() override;

    // Stores the errand; claims the witch when one is given.
    void SetGuardTarget(Cage* cage, WitchInHub* witch);
    void SetAgentTarget(const glm::vec3& position, float stoppingDistance);
    void ClearAgentPath();

    float MoveSpeed() const;
    Cage* TargetCage = nullptr;
    WitchInHub* TargetWitch = nullptr;

    ::StateMachine* StateMachine() const { return stateMachine.get(); }
    GuardMinionBaseState* BaseState() const { return baseState.get(); }
    GuardMinionMoveToCageState* MoveToCageState() const { return moveToCageState.get(); }
    GuardMinionSpendWitchState* SpendWitchState() const { return spendWitchState.get(); }

private:
    // Registers with its zone when created.
    void Awake() override;
    // Fresh machine and states, flame in hand, started in the base state.
    void PrepareStateMachine();

    bool isLoaded = false;
    ::Zone* parentZone = nullptr;
    std::unique_ptr<::StateMachine> stateMachine;
    std::unique_ptr<GuardMinionBaseState> baseState;
    std::unique_ptr<GuardMinionMoveToCageState> moveToCageState;
    std::unique_ptr<GuardMinionSpendWitchState> spendWitchState;
};
