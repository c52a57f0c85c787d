#pragma once

#include "hub/GuardMinionBaseState.h"

class Cage;

// The guard leads the witch back to its pillar, waiting whenever she falls behind, and ties her to
// it. The pillar is reserved and the cage's record lets her go as the walk starts; her spot and the
// cage's bar follow once the guard is well away (or on delivery, if that comes first).
class GuardMinionSpendWitchState : public GuardMinionBaseState {
public:
    static constexpr float kArrived = 1.0f;
    static constexpr float kWitchClose = 2.0f;

    using GuardMinionBaseState::GuardMinionBaseState;

    void Enter() override;
    void LogicUpdate() override;

    bool IsRemovedWitch() const { return isRemovedWitch; }

private:
    void ForgetAtCage(Cage& cage, WitchInHub& witch);

    float distanceToWitch = 0.0f;
    bool isRemovedWitch = false;
};
