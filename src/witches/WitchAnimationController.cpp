/*
 * Translates a witch's actions into animator parameters. The parameter names are hashed once in
 * the constructor, and each setter writes through its hash or does nothing without an animator.
 * DeclareParameters registers the same names on an animator, so the two lists have to agree.
 */
#include "witches/WitchAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

WitchAnimationController::WitchAnimationController()
    : BlendMoveKey(engine::Animator::StringToHash("BlendMove")),
      BlendRunVariantKey(engine::Animator::StringToHash("BlendRunVariant")),
      FearKey(engine::Animator::StringToHash("Fear")),
      HitKey(engine::Animator::StringToHash("Hit")),
      InFireKey(engine::Animator::StringToHash("InFire")),
      InFireDeadKey(engine::Animator::StringToHash("InFireDead")),
      ThrowObjectKey(engine::Animator::StringToHash("ThrowObject")) {}

// Name and kind both matter: Fear, Hit and ThrowObject are fired as triggers, while InFire is a
// bool that holds its value until set again.
void WitchAnimationController::DeclareParameters(engine::Animator& target) {
    target.AddFloat("BlendMove");
    target.AddFloat("BlendRunVariant");
    target.AddTrigger("Fear");
    target.AddTrigger("Hit");
    target.AddBool("InFire");
    target.AddFloat("InFireDead");
    target.AddTrigger("ThrowObject");
}

void WitchAnimationController::SetState(float value) {
    if (animator != nullptr) animator->SetFloat(BlendMoveKey, value);
}

void WitchAnimationController::SetRandomRunAnimation() {
    if (animator == nullptr) return;
    // The pick is an index; what reaches the blend is the value stored there, not the index.
    const int pick = GetScene().Rng().Range(0, static_cast<int>(runAnimKeys.size()));
    animator->SetFloat(BlendRunVariantKey, runAnimKeys[static_cast<std::size_t>(pick)]);
}

void WitchAnimationController::PlayFear() {
    if (animator != nullptr) animator->SetTrigger(FearKey);
}

void WitchAnimationController::Hit() {
    if (animator != nullptr) animator->SetTrigger(HitKey);
}

void WitchAnimationController::SetInFire(bool value) {
    if (animator != nullptr) animator->SetBool(InFireKey, value);
}

void WitchAnimationController::SetInFireDead(float value) {
    if (animator != nullptr) animator->SetFloat(InFireDeadKey, value);
}

void WitchAnimationController::SetThrowObjectKey() {
    if (animator != nullptr) animator->SetTrigger(ThrowObjectKey);
}

// HeroDetector::PlayFastEscape calls this after stopping a cower or a throw.
void WitchAnimationController::Rebind() {
    if (animator != nullptr) animator->Rebind();
}
