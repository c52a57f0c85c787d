#pragma once

#include "core/State.h"

class DependencyContainer;
class GuardMinion;
class WitchInHub;

// The guard waits at its pillar; while the pillar is empty and the game is on, it claims the first
// unclaimed caged witch and sets off to her cage.
class GuardMinionBaseState : public State {
public:
    static constexpr float kAtGuardPoint = 0.25f;

    GuardMinionBaseState(GuardMinion& guard, StateMachine& machine);

    void LogicUpdate() override;

protected:
    DependencyContainer* dependencyContainerSO = nullptr;
    GuardMinion* guardMinion = nullptr;
    WitchInHub* tempWitch = nullptr;
    float distanceToTarget = 0.0f;

private:
    void LookForWitch();
    void Idle();
};
