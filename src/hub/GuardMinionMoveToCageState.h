#pragma once

#include "hub/GuardMinionBaseState.h"

// The guard walks to its cage's guard point; there the claimed witch starts to follow it.
class GuardMinionMoveToCageState : public GuardMinionBaseState {
public:
    static constexpr float kGuardPointStop = 0.25f;
    static constexpr float kReachedCage = 0.5f;

    using GuardMinionBaseState::GuardMinionBaseState;

    void LogicUpdate() override;

private:
    float distance = 0.0f;
};
