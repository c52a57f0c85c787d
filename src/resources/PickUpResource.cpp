/*
 * Runs one pile from placement to collection. Config disarms it, arms it again after a wait and
 * starts the wobble; PickUp deactivates the node, gives the amount to the hero's stack and raises
 * an event for the flying copy. Deactivation is also what returns the pile to its pool.
 */
#include "resources/PickUpResource.h"

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "hero/PlayerController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesStack.h"

bool PickUpResource::IsBusy() const {
    return GetNode().ActiveSelf();
}

void PickUpResource::Config() {
    // A wait left from an earlier placement could arm the pile too soon.
    StopRoutine(armRoutine);
    armRoutine = StartRoutine(ArmRoutine());
    StartWobble();
}

engine::Routine PickUpResource::ArmRoutine() {
    SetArmed(false);
    co_await engine::WaitSeconds{0.0f};
    SetArmed(true);
}

void PickUpResource::SetArmed(bool armed) {
    canPickUp = armed;
    if (Trigger() != nullptr) Trigger()->SetEnabled(armed);
}

void PickUpResource::StartWobble() {
    if (BodyTransform == nullptr) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    // Killing the wobble leaves the pile upright again.
    tweens.KillTarget(BodyTransform);
    // The kill handler captures the body node alone and does not use this component.
    engine::Node* body = BodyTransform;
    tweens.ShakeRotation(*body, kWobbleSeconds, kWobbleStrength, kWobbleVibrato, kWobbleRandomness, true)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .OnKill([body] { body->SetLocalEulerAngles(glm::vec3(0.0f)); });
}

void PickUpResource::OnDisable() {
    // A parked pickup keeps no endless tween alive in the tween pool.
    if (BodyTransform != nullptr) GetScene().Tweens().KillTarget(BodyTransform);
}

void PickUpResource::PickUp(engine::Node& pointPickUp) {
    if (!canPickUp) return;
    // Looked up before anything changes, so that a failure leaves the pile active and collectable.
    ResourcesStack* stack = HeroStack();
    if (stack == nullptr) {
        engine::Log::Error("PickUpResource: the hero has no resource stack to take the pickup; it stays");
        return;
    }
    // Touched twice in one frame, it still gives once.
    canPickUp = false;
    engine::Node& node = GetNode();
    const glm::vec3 position = node.Position();
    // The pile leaves the pool's uncollected count here and its amount goes to the stack in the
    // same call. The flight raised afterwards gets neither the amount nor a callback, so it is
    // only for show.
    node.SetActive(false);
    stack->AddNotify(ResourceType, RewardedCount);
    ResourcePoolController::PlayResourceMoveAction.Raise(position, &pointPickUp, ResourceType, nullptr,
                                                         false);
}

ResourcesStack* PickUpResource::HeroStack() const {
    if (dependencyContainerSO == nullptr || dependencyContainerSO->PlayerController == nullptr)
        return nullptr;
    return dependencyContainerSO->PlayerController->ResourcesStack();
}
