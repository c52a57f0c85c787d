/*
 * Leads the player to the current tutorial step with an arrow that floats near the hero. Level
 * start runs Prepare, and a completion runs UpdateTarget, which asks the controller for the step.
 * Each frame Update turns the arrow towards the position stored by the previous LateUpdate and
 * works out where it should float; LateUpdate then switches the guidance on or off, hands the
 * target to the floor path and moves the arrow. Nothing is guided until Prepare has found the
 * hero's node.
 */
#include "tutorial/TutorialArrow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"
#include "tutorial/TutorialArrowPath.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/TutorialTargetArrow.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Spherical interpolation of two points taken as vectors from the origin: the direction turns by
// the share t of the angle between them and the length goes linearly.
glm::vec3 SlerpVectors(const glm::vec3& from, const glm::vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the points are mixed along a
    // straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = fromLength + (toLength - fromLength) * t;
    // For nearly parallel vectors the sine below would be close to zero as a divisor, so the
    // directions are mixed linearly and brought back to the wanted length.
    if (angle < 1e-5f) return (a + (b - a) * t) * length / glm::length(a + (b - a) * t);
    const float sinAngle = std::sin(angle);
    // From (2,0,0) to (0,0,4) at t = 0.5 the angle is 90 degrees and the length 3, which gives
    // about (2.12, 0, 2.12); a straight mix would give (1, 0, 2).
    const glm::vec3 direction = a * (std::sin((1.0f - t) * angle) / sinAngle) + b * (std::sin(t * angle) / sinAngle);
    return direction * length;
}

}  // namespace

void TutorialArrow::Awake() {
    if (dependencyContainerSO != nullptr) dependencyContainerSO->TutorialArrow = this;
    if (arrowTransform != nullptr) arrowTransform->SetActive(false);
}

void TutorialArrow::OnEnable() {
    GameManager::LevelStartAction.Add(this, &TutorialArrow::Prepare);
    TutorialController::TutorialTargetCompletedAction.Add(this, &TutorialArrow::UpdateTarget);
}

void TutorialArrow::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &TutorialArrow::Prepare);
    TutorialController::TutorialTargetCompletedAction.Remove(this, &TutorialArrow::UpdateTarget);
}

// Until this has run playerTransform is null, so Update returns at once and GuidanceActive stays
// false.
void TutorialArrow::Prepare() {
    const PlayerController* hero = dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    playerTransform = hero != nullptr ? &hero->GetNode() : nullptr;
    // It floats beside the hero but does not turn with it.
    GetNode().SetParent(nullptr, true);
    UpdateTarget();
}

// Only picks the step; targetTransform for a new step is set by the next LateUpdate in which
// GuidanceActive holds.
void TutorialArrow::UpdateTarget() {
    const TutorialController* controller =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    TutorialTarget = controller != nullptr ? controller->GetTutorialTarget() : nullptr;
    TutorialArrowPath* path = dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialArrowPath : nullptr;
    if (TutorialTarget != nullptr) {
        if (path != nullptr) path->SetTargetTransform(&TutorialTarget->GetNode());
    } else {
        if (path != nullptr) path->SetTargetTransform(nullptr);
        targetTransform = nullptr;
        if (tutorialTargetArrow != nullptr) tutorialTargetArrow->Hide();
    }
    // Raised last, so listeners already read the new TutorialTarget. It also fires when the step
    // is the same as before or there is none left.
    TutorialController::TutorialTargetChangedAction.Raise();
}

void TutorialArrow::Update() {
    if (playerTransform == nullptr) return;
    engine::Node& node = GetNode();
    relativePos = targetPosition - node.Position();
    // Compares the squared length: normalizing a zero vector would give NaN and spoil the
    // rotation.
    if (glm::dot(relativePos, relativePos) > 1e-10f) {
        const glm::vec3 direction = glm::normalize(relativePos);
        // Straight up or down has no heading; the arrow keeps its own.
        if (std::abs(glm::dot(direction, kUp)) < 0.9999f) {
            quaternionRotation = glm::quatLookAtLH(direction, kUp);
            // The share of the remaining turn made this frame: 0.02 s * 8 = 0.16. From 0.125 s
            // upwards the clamp makes it the whole turn, never more.
            const float t = Clamp01(node.GetScene().Time().DeltaTime() * kTurnRate);
            node.SetRotation(glm::slerp(node.Rotation(), quaternionRotation, t));
        }
    }
    arrowTargetPosition = playerTransform->Position() + offsetPosition;
}

bool TutorialArrow::GuidanceActive() const {
    const PlayerController* hero = dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    const TutorialController* controller =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    // A step that does not count (going hunting) is not led to once the tutorial is over.
    const bool over = controller == nullptr || controller->IsTutorialCompleted();
    // The lighting close-up shows the hero at work, not the way on.
    const CineCameraController* camera =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CameraController : nullptr;
    const bool closeUp = camera != nullptr && camera->CurrencyCameraType() == CameraType::MiniGame;
    // LateUpdate reads TutorialTarget without a check of its own when this is true, so the null
    // test has to stay, and to stay ahead of CanCompleted.
    return hero != nullptr && hero->CurrencyWorld() == WorldType::Hub && TutorialTarget != nullptr &&
           TutorialTarget->CanCompleted && playerTransform != nullptr && !over && !closeUp;
}

// Clearing targetTransform turns IsGuiding off, makes LeadPath drop the line in the hub and stops
// the follow step in LateUpdate, so the hidden arrow stays where it was.
void TutorialArrow::HideGuidance() {
    if (arrowTransform != nullptr && arrowTransform->ActiveSelf()) arrowTransform->SetActive(false);
    targetTransform = nullptr;
    if (tutorialTargetArrow != nullptr) tutorialTargetArrow->Hide();
}

void TutorialArrow::LateUpdate() {
    engine::Node& node = GetNode();
    if (GuidanceActive()) {
        targetTransform = &TutorialTarget->GetNode();
        const glm::vec3 aim = targetTransform->Position() + TutorialTarget->AdditionalArrowOffset;
        if (tutorialTargetArrow != nullptr) {
            if (TutorialTarget->UseAdditionalArrow) {
                tutorialTargetArrow->Set(aim);
            } else {
                tutorialTargetArrow->Hide();
            }
        }
        distanceToTarget = glm::distance(node.Position(), targetPosition);
        // Hides only the arrow when the hero is near; the marker and the floor line stay, since
        // targetTransform is still set.
        const bool show = distanceToTarget > distanceForShow;
        if (arrowTransform != nullptr && arrowTransform->ActiveSelf() != show) arrowTransform->SetActive(show);
    } else {
        HideGuidance();
    }
    // Runs after both branches, so the path gets this frame's target, or null once the guidance
    // has gone off.
    LeadPath();
    // targetTransform is set here only if GuidanceActive held this frame, so TutorialTarget is not
    // null below.
    if (targetTransform != nullptr) {
        // At 0.02 s the arrow covers 0.7 of the way to its place beside the hero; from about 0.029
        // s it lands right on it.
        const float t = Clamp01(node.GetScene().Time().DeltaTime() * kFollowRate);
        node.SetPosition(SlerpVectors(node.Position(), arrowTargetPosition, t));
        targetPosition = targetTransform->Position() + TutorialTarget->AdditionalArrowOffset;
    }
}

void TutorialArrow::LeadPath() const {
    // In the hub the line on the floor leads where the arrow does; out hunting the near-target
    // pointer leads it to a witch.
    TutorialArrowPath* path = dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialArrowPath : nullptr;
    const PlayerController* hero = dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (path == nullptr || hero == nullptr || hero->CurrencyWorld() != WorldType::Hub) return;
    path->SetTargetTransform(targetTransform);
}

// Differs from IsGuiding: within distanceForShow of the step the guidance is on while the arrow is
// hidden.
bool TutorialArrow::IsShown() const {
    return arrowTransform != nullptr && arrowTransform->ActiveInHierarchy();
}
