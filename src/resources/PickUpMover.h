#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/math/Curve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeLink.h"

namespace engine {
class Node;
}

// A small copy of a resource flying between two places: an arc to a landing point under a height
// curve, an optional pause, then homing onto the target node until it touches it. On arrival it goes
// back to its pool and runs the flight's callback. A target node deleted on the way ends the flight
// where the copy is, with the callback, so that nothing it stands for is lost.
class PickUpMover : public engine::Component {
public:
    static constexpr float moveDistance = 0.1f;
    static constexpr float moveSpeedMover = 10.0f;
    static constexpr float currValueMax = 1.0f;
    static constexpr float zeroValue = 0.0f;
    static constexpr float yMultiplier = 4.0f;
    static constexpr float kFlightScale = 1.2f;
    static constexpr float kScaleUpSeconds = 0.1f;
    static constexpr float kTurnToTargetSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 0.4f;

    float moveSpeed = 10.0f;
    float radiusJump = 4.0f;
    engine::Curve resourceMoveCurve;

    bool IsBusy() const { return isBusy; }
    // The homing target; null while the arc runs.
    engine::Node* Target() const { return homing ? target.Get() : nullptr; }

    // Starts a flight from the copy's current position.
    void Config(engine::Node& targetNode, std::function<void()> callback, bool scaleEnd, bool withJump,
                bool directionMove, float delayToMove);
    // Puts the copy back (shrinking first with scaleEnd) and runs the callback.
    void Reserve();

    void LateUpdate() override;

private:
    engine::Routine MoveRoutine(glm::vec3 toPos, engine::NodeLink targetNode, float delayToMove);
    // One arc step towards the landing point; returns the remaining horizontal distance.
    float ArcStep(const glm::vec3& toPos);
    void Park();

    bool isBusy = false;
    engine::NodeLink target;
    bool homing = false;
    std::function<void()> callback;
    bool scaleEnd = false;
    engine::RoutineHandle moveRoutine;
    float resourceScale = kFlightScale;
    float startDistanceToTarget = 0.0f;
    float currencyDistance = 0.0f;
    glm::vec3 toPosition{0.0f};
    float interpolant = 0.0f;
    float curveValue = 0.0f;
    glm::vec3 pointToJump{0.0f};
    glm::vec3 toPos{0.0f};
};
