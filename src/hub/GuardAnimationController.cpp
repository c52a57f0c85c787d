/*
 * Passes walking speed, flame and throw on to the animator through parameter ids hashed once at
 * construction. Without an animator the setters do nothing.
 */
#include "hub/GuardAnimationController.h"

#include "engine/anim/Animator.h"

// These names must match those in DeclareParameters letter for letter, or the setters would
// address parameters that were never declared.
GuardAnimationController::GuardAnimationController()
    : MoveBlendKey(engine::Animator::StringToHash("MoveBlend")),
      FireInHandKey(engine::Animator::StringToHash("FireInHand")),
      ThrowObjectKey(engine::Animator::StringToHash("ThrowObject")) {}

void GuardAnimationController::DeclareParameters(engine::Animator& target) {
    target.AddFloat("MoveBlend");
    target.AddFloat("FireInHand");
    target.AddTrigger("ThrowObject");
}

void GuardAnimationController::SetState(float speed) {
    if (Animator != nullptr) Animator->SetFloat(MoveBlendKey, speed);
}

void GuardAnimationController::SetFireInHand(float value) {
    if (Animator != nullptr) Animator->SetFloat(FireInHandKey, value);
}

void GuardAnimationController::ThrowObject() {
    if (Animator != nullptr) Animator->SetTrigger(ThrowObjectKey);
}
