#pragma once

#include <glm/vec3.hpp>

#include "witches/WitchBaseState.h"

// The one movement state of a hunting witch: walk to a random point, stand, and when alarmed run to
// a fresh point, which calms her on arrival.
class WitchLocationState : public WitchBaseState {
public:
    static constexpr float kArriveDistance = 1.0f;

    using WitchBaseState::WitchBaseState;

    void Enter() override;
    void LogicUpdate() override;

    // Zero means no target.
    const glm::vec3& LocationPosTarget() const { return locationPosTarget; }
    float Distance() const { return distance; }

private:
    void PickTarget();

    glm::vec3 locationPosTarget{0.0f};
    float distance = 0.0f;
};
