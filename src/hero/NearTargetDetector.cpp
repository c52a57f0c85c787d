/*
 * Glides a detached pointer node after the hero and decides each frame which witch it points at.
 * Prepare cuts the node loose from its parent at level start and remembers that parent; Update
 * samples the parent's position, and LateUpdate closes the gap, turns the node and then picks the
 * target again. ChangeTarget keeps the container and the tutorial path's floor line in step with
 * that choice. A missing registry or hero counts as being in the hub, where the pointer neither
 * follows nor shows.
 */
#include "hero/NearTargetDetector.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"
#include "tutorial/TutorialArrowPath.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void NearTargetDetector::OnEnable() {
    GameManager::LevelStartAction.Add(this, &NearTargetDetector::Prepare);
}

void NearTargetDetector::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &NearTargetDetector::Prepare);
}

void NearTargetDetector::Prepare() {
    // Once detached the pointer keeps following the hero it started on.
    if (parentTransform != nullptr) return;
    // The parent has to be read before the detach on the next line, which clears it.
    parentTransform = GetNode().Parent();
    GetNode().SetParent(nullptr, true);
}

void NearTargetDetector::Update() {
    if (parentTransform != nullptr) targetPosition = parentTransform->Position();
}

void NearTargetDetector::LateUpdate() {
    engine::Node& node = GetNode();
    if (OutsideHub()) {
        const float deltaTime = GetScene().Time().DeltaTime();
        const glm::vec3 current = node.Position();
        // Closes the share deltaTime * 25 of the gap: half of it in a 0.02 s frame. From 0.04 s on
        // the clamp holds the share at 1, so a long frame lands on the sampled position instead of
        // overshooting it.
        node.SetPosition(current + (targetPosition - current) * Clamp01(deltaTime * kFollowRate));
        if (target != nullptr) {
            // Keeps turning towards the moving witch, settling within about 0.4 s.
            const glm::vec3 towards = target->Position() - node.Position();
            if (glm::dot(towards, towards) > 1e-8f) {
                const glm::quat goal = glm::quatLookAtLH(glm::normalize(towards), glm::vec3(0, 1, 0));
                node.SetRotation(glm::slerp(node.Rotation(), goal, Clamp01(deltaTime * kTurnRate)));
            }
        }
    }
    // Chosen last, so the turn above works with the witch picked a frame earlier. It runs in the
    // hub as well, because that is what hides the container there.
    ChangeTarget(GetNearTarget());
}

bool NearTargetDetector::OutsideHub() const {
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    return hero != nullptr && hero->CurrencyWorld() != WorldType::Hub;
}

Witch* NearTargetDetector::GetNearTarget() const {
    const WitchesController* witches =
        dependencyContainerSO != nullptr ? dependencyContainerSO->WitchesController : nullptr;
    if (witches == nullptr) return nullptr;
    const glm::vec3 origin = GetNode().Position();
    Witch* nearest = nullptr;
    float nearDistance = kSearchLimit;
    // The living witches: active and not destructed.
    for (Witch* witch : witches->Witches()) {
        if (!witch->GetNode().ActiveInHierarchy() || witch->IsDestructed()) continue;
        const float distance = glm::distance(origin, witch->GetNode().Position());
        if (distance < nearDistance) {
            nearDistance = distance;
            nearest = witch;
        }
    }
    return nearest;
}

void NearTargetDetector::ChangeTarget(Witch* witch) {
    TutorialArrowPath* path = dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialArrowPath : nullptr;
    // Measured from the pointer, not the hero. A witch at exactly 5 units already counts as close
    // and hides the container.
    if (witch != nullptr && OutsideHub() &&
        glm::distance(GetNode().Position(), witch->GetNode().Position()) > kShowDistance) {
        target = &witch->GetNode();
        if (container != nullptr && !container->ActiveSelf()) container->SetActive(true);
        // The line on the floor leads to the same witch.
        if (path != nullptr) path->SetTargetTransform(target);
        return;
    }
    // In the hub the line belongs to the tutorial's arrow.
    if (path != nullptr && OutsideHub()) path->SetTargetTransform(nullptr);
    if (container != nullptr && container->ActiveSelf()) container->SetActive(false);
}
