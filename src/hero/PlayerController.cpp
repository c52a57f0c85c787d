/*
 * Drives the hero from two sides: a per-frame step that turns the stick into walking, facing and
 * animation, and event handlers for shots, pickups, inventory changes and scripted rides. The
 * frame step runs only while control is granted, the mover is enabled, the harpoon is idle and the
 * game is in progress; scripted rides withdraw control and hand it back when they complete or are
 * killed. A stick release leads to a pinned throw, and the harpoon's finish event then decides
 * whether a caught witch gets a backpack slot and is sent off. A daze leaves the frame step
 * running but silences the axes and blocks shots.
 */
#include "hero/PlayerController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/vector_angle.hpp>

#include "effects/SoundManager.h"
#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "core/ResourceType.h"
#include "core/Tags.h"
#include "effects/HitPointController.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "hero/AnimationController.h"
#include "hero/BackpackPoint.h"
#include "hero/Harpoon.h"
#include "hero/HarpoonTrigger.h"
#include "hero/HeroBackpack.h"
#include "hero/Joystick.h"
#include "hero/WitchDetector.h"
#include "persistence/PlayerStorage.h"
#include "resources/PickUpObject.h"
#include "ui/GamePanelController.h"
#include "ui/InventoryList.h"
#include "witches/PlayerStats.h"
#include "witches/Witch.h"

namespace {

// Compared with a squared length, so it stands for a stick deflection of 0.00001.
constexpr float kDirectionEpsilonSqr = 1e-10f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Signed angle in degrees (-180..180) from `from` to `to` about the world up axis.
float SignedAngleAboutUp(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // A zero vector has no direction; returning 0 avoids dividing by zero.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // The sign comes from the y part of the cross product: from +Z to +X it is positive and gives
    // +90, the other way round it gives -90.
    const float side = glm::cross(from, to).y;
    return side < 0.0f ? -angle : angle;
}

// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the absolute value measures the
    // shorter way round.
    const float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
    const float angle = glm::degrees(2.0f * std::acos(dot));
    // Within one step of the goal the goal itself is returned, which prevents overshoot and keeps
    // a near-zero angle out of the division below. Otherwise, 90 degrees apart with a limit of 10
    // gives a slerp factor of about 0.11.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

// `forward` must not be zero, since it is normalised; the callers check this first. Looking almost
// straight up or down switches the up vector to +Z, because a parallel up vector leaves the
// sideways axis undefined.
glm::quat LookRotation(const glm::vec3& forward) {
    const glm::vec3 f = glm::normalize(forward);
    const glm::vec3 up = std::abs(f.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(f, up);
}

}  // namespace

void PlayerController::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("PlayerController has no registry; the hero cannot be found or steered");
    } else {
        dependencyContainerSO->PlayerController = this;
    }
    if (characterController == nullptr) engine::Log::Error("PlayerController has no character mover");
    if (torchThrowObject != nullptr) torchThrowObject->SetActive(false);
}

void PlayerController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &PlayerController::PrepareToLevel);
    Joystick::PointerUpAction.Add(this, &PlayerController::PointerUp);
    InventoryList::UpdatePlayerInventoryAction.Add(this, &PlayerController::UpdatePlayerInventory);
    if (harpoon != nullptr) harpoon->FinishRopeWorkAction.Add(this, &PlayerController::FinishRopeWork);
}

void PlayerController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &PlayerController::PrepareToLevel);
    Joystick::PointerUpAction.Remove(this, &PlayerController::PointerUp);
    InventoryList::UpdatePlayerInventoryAction.Remove(this, &PlayerController::UpdatePlayerInventory);
    if (harpoon != nullptr) harpoon->FinishRopeWorkAction.Remove(this, &PlayerController::FinishRopeWork);
}

bool PlayerController::MoverEnabled() const {
    return characterController != nullptr && characterController->Enabled();
}

// A hero built without a harpoon, a detector or a backpack reads as "not playing", "no target" and
// "not full".
bool PlayerController::HarpoonPlaying() const {
    return harpoon != nullptr && harpoon->IsPlaying();
}
const engine::Node* PlayerController::CurrentTarget() const {
    const Witch* target = witchDetector != nullptr ? witchDetector->CurrencyWitchTarget() : nullptr;
    return target != nullptr ? &target->GetNode() : nullptr;
}
bool PlayerController::BackpackFull() const {
    return backpack != nullptr && backpack->IsFull();
}

// MoveHero uses the mover and the registry without checking them, so these guards are its
// preconditions.
void PlayerController::LateUpdate() {
    if (!isMove || !MoverEnabled() || HarpoonPlaying()) return;
    if (dependencyContainerSO == nullptr || !dependencyContainerSO->InGame) return;
    MoveHero();
}

void PlayerController::MoveHero() {
    const float deltaTime = GetScene().Time().DeltaTime();
    engine::Node& hero = GetNode();
    const Joystick* joystick = dependencyContainerSO->CurrencyJoystick;
    // A daze silences the axes; the thumb's direction still decides turning and the strafe scale.
    const glm::vec2 direction = joystick != nullptr ? joystick->Direction() : glm::vec2(0.0f);
    if (isDizzed || joystick == nullptr) {
        horizontal = 0.0f;
        vertical = 0.0f;
    } else {
        horizontal = joystick->Horizontal();
        vertical = joystick->Vertical();
    }

    groundedPlayer = characterController->IsGrounded();
    // Without this reset, the gravity added at the end of each step would pile up while the hero
    // stands on the ground, and stepping off an edge would start at a huge fall speed.
    if (groundedPlayer && playerVelocity.y < 0.0f) playerVelocity.y = 0.0f;

    const glm::vec3 position = hero.Position();
    // Height 0 is the lowest level the hero may stay at: anything below is lifted back and loses
    // its fall speed.
    if (position.y < 0.0f) {
        playerVelocity.y = 0.0f;
        hero.SetPosition(glm::vec3(position.x, 0.0f, position.z));
    }

    const bool centred = horizontal == 0.0f && vertical == 0.0f;
    // Stopping eases five times faster than moving. At a frame time of 0.02 s the factor is 0.2
    // while steering, so a fifth of the gap closes, and 1.0 when centred, so the hero stops within
    // that frame. The clamp below keeps a long frame from overshooting the stick.
    lerp = deltaTime * (centred ? kStopEaseRate : kMoveEaseRate);
    moveVector += (glm::vec3(horizontal, 0.0f, vertical) - moveVector) * Clamp01(lerp);

    characterController->Move(moveVector * deltaTime * baseSpeed);

    const bool moving = moveVector != glm::vec3(0.0f);
    if (const engine::Node* target = CurrentTarget()) {
        // The turn comes first because the blend below reads the hero's new forward direction.
        FaceTarget(target->Position(), deltaTime);
        if (animationController != nullptr) {
            // The blend holds only -1, 0 or 1 per axis; the thumb's deflection scales it, so a
            // half-pushed stick gives half the strafe.
            const glm::vec2 blend = StrafeBlend(moveVector, hero.Forward()) * glm::length(direction);
            animationController->SetState(blend.x, blend.y);
        }
    } else {
        // Both conditions are needed: after a release moveVector may take several frames to fade,
        // and the heading should hold meanwhile.
        if (moving && glm::dot(direction, direction) >= kDirectionEpsilonSqr) {
            const glm::vec3 forward = hero.Forward();
            const glm::vec3 turned = forward + (moveVector - forward) * Clamp01(deltaTime * kTurnRate);
            // Opposite vectors can cancel out: forward +Z and a full move along -Z at factor 0.5
            // sum to zero, which has no direction to look along.
            if (glm::dot(turned, turned) > 1e-12f) hero.SetRotation(LookRotation(turned));
        }
        if (animationController != nullptr) {
            // Uses the mover's reported velocity rather than the stick: 2.5 units per second at a
            // base speed of 5 plays as 0.5. It is read before the gravity move below, so it
            // follows the walking move.
            const float speed =
                baseSpeed > 0.0f ? glm::length(characterController->Velocity()) / baseSpeed : 0.0f;
            animationController->SetState(std::clamp(speed, 0.0f, maxMoveSpeed));
        }
    }

    if (hero.Position().y >= 0.0f) {
        // Speed is updated before the position: from rest, a 0.02 s frame gives about -0.196 units
        // per second and a drop of about 0.004.
        playerVelocity.y += gravityValue * deltaTime;
        characterController->Move(playerVelocity * deltaTime);
    }
}

// Turns at a limited rate: a 0.02 s frame allows 10 degrees, so a half turn takes about 0.36 s. A
// target exactly at the hero's position leaves the rotation unchanged.
void PlayerController::FaceTarget(const glm::vec3& target, float deltaTime) {
    engine::Node& hero = GetNode();
    const glm::vec3 toTarget = target - hero.Position();
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    hero.SetRotation(
        RotateTowards(hero.Rotation(), LookRotation(toTarget), deltaTime * kFaceTargetDegreesPerSecond));
}

// Sorts the angle between walking and facing into bands: up to 20 degrees is straight ahead, up to
// 90 adds a sideways part, beyond 90 is backwards, and from 150 the sideways part is gone. Walking
// along +X while facing +Z gives -90 and so (1, 1); walking along -Z gives 180 and so (0, -1).
glm::vec2 PlayerController::StrafeBlend(const glm::vec3& moveVector, const glm::vec3& forward) {
    if (moveVector == glm::vec3(0.0f)) return glm::vec2(0.0f);
    const float angle = SignedAngleAboutUp(moveVector, forward);
    const float magnitude = std::abs(angle);
    const float vertical = magnitude > 90.0f ? -1.0f : 1.0f;
    float horizontal = 0.0f;
    if (magnitude > 20.0f && magnitude < 150.0f) horizontal = angle < 0.0f ? 1.0f : -1.0f;
    return {horizontal, vertical};
}

// The backpack counts reserved slots, so a witch still flying in can already forbid the next shot.
bool PlayerController::CanShoot() const {
    return !BackpackFull() && !HarpoonPlaying() && CurrentTarget() != nullptr && !isDizzed;
}

void PlayerController::PointerUp() {
    if (CanShoot()) Shoot();
    // CanShoot refuses a full backpack, so a release either throws or shows this warning, not
    // both. Without a target a release does neither.
    if (BackpackFull() && CurrentTarget() != nullptr) {
        const BackpackPoint* top = backpack->GetUpPoint();
        const glm::vec3 where = top != nullptr ? top->GetNode().Position() : backpack->GetNode().Position();
        const engine::Color warning =
            gameStorageSO != nullptr ? gameStorageSO->GameParameters().ColorWarrning : engine::Color::Red();
        HitPointController::PlayHitPointStringAction.Raise(where, "FULL", warning, nullptr, 1.0f);
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::Refused);
    }
    if (animationController != nullptr) animationController->SetState(0.0f);
}

void PlayerController::Shoot() {
    if (animationController != nullptr) animationController->Attack();
    // Pinning the hero in place for the throw: a move to where it already stands.
    engine::Node& hero = GetNode();
    // The tween serves as a delay: the animation starts at once, while the rope, the sound and the
    // home button check follow when the pin completes.
    GetScene().Tweens().Move(hero, hero.Position(), kShotPinSeconds).OnComplete([this] {
        if (harpoon != nullptr) harpoon->RopeShoot();
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::HarpoonThrow);
        GamePanelController::CheckHomeButtonAction.Raise();
    });
}

void PlayerController::FinishRopeWork() {
    if (animationController != nullptr && animationController->animator != nullptr) {
        animationController->animator->Rebind();
    }
    targetWitch = harpoon != nullptr && harpoon->HarpoonTrigger() != nullptr
                      ? harpoon->HarpoonTrigger()->TargetWitch()
                      : nullptr;
    // The trigger never clears its last hooked witch, so a shot that missed can still return an
    // earlier one. Hence her health and struck state are checked before she is treated as a catch.
    if (targetWitch != nullptr && targetWitch->PlayerStats() != nullptr &&
        targetWitch->PlayerStats()->Health() == 0 && targetWitch->IsStruck()) {
        const PlayerController* registered =
            dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
        // The slot is reserved before she is sent off, so the backpack counts her while she is in
        // flight; AddResource releases the reservation when she is added.
        if (registered != nullptr && registered->Backpack() != nullptr)
            registered->Backpack()->ReserveResourceSlot();
        // The destruct flies the witch into the backpack, which adds her to the inventory.
        targetWitch->DestructWitch([](Witch&) {});
    }
    GamePanelController::CheckHomeButtonAction.Raise();
}

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    // The backpack is the point a pickup flies to, so without one pickups stay where they are.
    if (!other.CompareTag(Tags::PickUp) || backpack == nullptr) return;
    if (PickUpObject* pickUp = other.GetNode().GetComponent<PickUpObject>()) {
        pickUp->PickUp(backpack->GetNode());
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::CoinPickUp);
    }
}

void PlayerController::UpdatePlayerInventory() {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return;
    avialableTorch =
        playerStorageSO->ConcretePlayerData->PlayerInventory.GetResourceCount(ResourceType::Torch) != 0;
    if (spineTorchTransform != nullptr && spineTorchTransform->ActiveSelf() != avialableTorch) {
        spineTorchTransform->SetActive(avialableTorch);
    }
}

// isMove starts out false, so the hero ignores the stick until this runs or a scripted ride hands
// control over.
void PlayerController::PrepareToLevel() {
    isMove = true;
    if (characterController != nullptr) characterController->SetEnabled(true);
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::GameCamera, &GetNode(), FollowType::All);
}

void PlayerController::SetActiveControl(bool move, bool active) {
    isMove = move;
    if (characterController != nullptr) characterController->SetEnabled(active);
}

void PlayerController::SetPlayerWorld(WorldType world) {
    // Listeners are told before the field changes: during the event CurrencyWorld() still returns
    // the old world and the argument carries the new one. Setting the same world again raises
    // nothing.
    if (world == currencyWorld) return;
    ChangedWorldAction.Raise(world);
    currencyWorld = world;
}

engine::Tween PlayerController::StartScriptedMove(const glm::vec3& position, float speed, bool activeControl,
                                                  WorldType worldType) {
    engine::Node& hero = GetNode();
    engine::TweenEngine& tweens = GetScene().Tweens();
    // A move still running gives control back as it dies, so it goes before control is taken.
    tweens.KillTarget(&hero);
    isMove = false;
    // activeControl decides whether the mover stays enabled during the ride; the stick is ignored
    // either way, because isMove is false.
    if (characterController != nullptr) characterController->SetEnabled(activeControl);
    return tweens.Move(hero, position, speed)
        .SetEase(engine::Ease::Flash)
        .OnComplete([this, worldType] {
            // The world changes only on completion. A ride that is killed returns control through
            // OnKill but leaves the world as it was.
            SetPlayerWorld(worldType);
            SetActiveControl(true, true);
        })
        .OnKill([this] { SetActiveControl(true, true); });
}

void PlayerController::ChangePlayerPostion(glm::vec3 position, float speed, WorldType worldType) {
    StartScriptedMove(position, speed, false, worldType);
}

void PlayerController::ChangePlayerPostion(engine::Node& _transform, float speed, WorldType worldType,
                                           bool _activeControl) {
    StartScriptedMove(_transform.Position(), speed, _activeControl, worldType);
    // Must follow StartScriptedMove, whose KillTarget clears the hero's running tweens and would
    // take an earlier rotation with them. Both tweens share the duration and ease, so the hero
    // arrives already turned.
    GetScene().Tweens().Rotate(GetNode(), _transform.EulerAngles(), speed).SetEase(engine::Ease::Flash);
}

void PlayerController::PlayDizzy(float duration) {
    // A daze during a daze is ignored and does not extend the running one.
    if (isDizzed) return;
    isDizzed = true;
    if (animationController != nullptr) animationController->Dizzy(true);
    dizzyTween.Kill();
    // The tween is used as a timer: what matters is its completion after `duration` seconds, which
    // gives the axes and shooting back.
    dizzyTween =
        GetScene()
            .Tweens()
            .To(dizzyValue, 1.0f, duration)
            .SetTarget(this)
            .OnComplete([this] {
                if (animationController != nullptr) animationController->Dizzy(false);
                isDizzed = false;
            });
}
