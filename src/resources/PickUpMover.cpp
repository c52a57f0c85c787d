/*
 * Flies a pooled copy in two phases that hand over through the homing flag. Config picks the
 * landing point and starts MoveRoutine, which steps the copy along an arc, waits, and then sets
 * homing; from then on LateUpdate chases the target's current position. Both phases end in
 * Reserve, which parks the copy, at once or after a shrink, and runs the callback. A copy stays
 * busy from Config until Park.
 */
#include "resources/PickUpMover.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

namespace {

// Returns the target itself once it is within maxDelta, so a long frame cannot overshoot.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

// Equal ends give 0 instead of a division by zero, as when a flight starts exactly on its landing
// point.
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

bool Gone(const engine::Node* node) {
    return node == nullptr || node->IsDestroyed();
}

}  // namespace

void PickUpMover::Config(engine::Node& targetNode, std::function<void()> flightCallback, bool shrinkAtEnd,
                         bool withJump, bool directionMove, float delayToMove) {
    isBusy = true;
    engine::Node& node = GetNode();
    node.SetActive(true);

    engine::Random& random = GetScene().Rng();
    const glm::vec3 position = node.Position();
    const glm::vec3 targetPosition = targetNode.Position();
    // The offset takes effect only with withJump. In direction mode the random point bends the
    // heading, and the result is scaled back to the full distance: a target 6 units away gives an
    // offset 6 long.
    if (directionMove) {
        const glm::vec3 towards = targetPosition + random.InsideUnitSphere() - position;
        const float length = glm::length(towards);
        pointToJump =
            length > 0.0f ? towards / length * glm::distance(position, targetPosition) : glm::vec3(0.0f);
    } else {
        const glm::vec2 disc = random.InsideUnitCircle();
        pointToJump = glm::vec3(disc.x * radiusJump, disc.y * radiusJump, 0.0f);
    }

    // An earlier routine left running would move the same node towards its old landing point.
    StopRoutine(moveRoutine);
    // Both jump modes land on the ground plane; the offset's second component goes along z.
    toPos = withJump ? glm::vec3(targetPosition.x + pointToJump.x, 0.0f, targetPosition.z + pointToJump.y)
                     : targetPosition;
    callback = std::move(flightCallback);
    scaleEnd = shrinkAtEnd;
    // The routine holds a link rather than the reference, because the target may be destroyed
    // during the flight.
    moveRoutine = StartRoutine(MoveRoutine(toPos, engine::NodeLink(targetNode), delayToMove));
}

engine::Routine PickUpMover::MoveRoutine(glm::vec3 landing, engine::NodeLink targetNode, float delayToMove) {
    engine::Node& node = GetNode();
    engine::TweenEngine& tweens = GetScene().Tweens();
    resourceScale = kFlightScale;
    // A shrink left from the previous flight would otherwise keep scaling the copy down and park
    // it in mid-flight.
    tweens.KillTarget(&node);
    tweens.Scale(node, resourceScale, kScaleUpSeconds);
    homing = false;
    target.Reset();
    startDistanceToTarget = glm::distance(node.Position(), landing);
    currencyDistance = startDistanceToTarget;
    tweens.ShakeRotation(node, 2.0f, 120.0f, 5, 90.0f, true).SetLoops(-1, engine::LoopType::Incremental);

    // The place it flies to may go away on the way: then it lands where it is rather than losing
    // what it carries.
    do {
        ArcStep(landing);
        co_await engine::NextFrame{};
        if (Gone(targetNode.Get())) {
            Reserve();
            co_return;
        }
    } while (currencyDistance > moveDistance);

    co_await engine::WaitSeconds{delayToMove};

    engine::Node* goal = targetNode.Get();
    if (Gone(goal)) {
        Reserve();
        co_return;
    }
    // Ends the endless shake, which would fight the turn. The scale is started again because a
    // short arc may have cut the first one off.
    tweens.KillTarget(&node);
    tweens.Rotate(node, goal->EulerAngles(), kTurnToTargetSeconds);
    tweens.Scale(node, resourceScale, kScaleUpSeconds);
    target = targetNode;
    homing = true;
}

float PickUpMover::ArcStep(const glm::vec3& landing) {
    engine::Node& node = GetNode();
    // The interpolant falls from 1 to 0 as the copy nears the landing: with 8 units at the start
    // and 2 left, the curve is read at 0.25 and its value times yMultiplier is the height to aim
    // for.
    interpolant = InverseLerp(zeroValue, startDistanceToTarget, currencyDistance);
    curveValue = interpolant;
    toPosition =
        glm::vec3(landing.x, landing.y + resourceMoveCurve.Evaluate(curveValue) * yMultiplier, landing.z);
    const glm::vec3 moved =
        MoveTowards(node.Position(), toPosition, GetScene().Time().DeltaTime() * moveSpeedMover);
    node.SetPosition(moved);
    // Height is left out of the distance, so the lift of the curve cannot keep the arc loop from
    // ending.
    currencyDistance = glm::distance(moved, glm::vec3(toPosition.x, moved.y, toPosition.z));
    return currencyDistance;
}

void PickUpMover::LateUpdate() {
    if (!homing) return;
    engine::Node* goal = target.Get();
    if (Gone(goal)) {
        Reserve();
        return;
    }
    engine::Node& node = GetNode();
    const glm::vec3 goalPosition = goal->Position();
    const glm::vec3 moved =
        MoveTowards(node.Position(), goalPosition, moveSpeed * GetScene().Time().DeltaTime());
    node.SetPosition(moved);
    if (glm::distance(moved, goalPosition) < moveDistance) Reserve();
}

void PickUpMover::Reserve() {
    // Cleared first, so that LateUpdate does not arrive again on each frame of the shrink.
    homing = false;
    target.Reset();
    engine::Node& node = GetNode();
    engine::TweenEngine& tweens = GetScene().Tweens();
    tweens.KillTarget(&node);
    if (scaleEnd) {
        tweens.Scale(node, 0.0f, kShrinkSeconds).SetEase(engine::Ease::Flash).OnComplete([this] { Park(); });
    } else {
        Park();
    }
    // On arrival, before any shrink has finished. The callback may send this very copy off again,
    // which replaces the stored one, so it runs from a local and is put back only if not replaced.
    if (!callback) return;
    std::function<void()> arrived = std::move(callback);
    callback = nullptr;
    arrived();
    if (!callback) callback = std::move(arrived);
}

// The only place that clears isBusy, so a copy that is still shrinking is not yet free.
void PickUpMover::Park() {
    StopRoutine(moveRoutine);
    GetNode().SetActive(false);
    isBusy = false;
}
