/*
 * Translates calls from the game into animator parameters: floats for movement and idle blending,
 * triggers for attack and throw, a bool for dizziness. Without an animator, Awake logs an error
 * and the other calls do nothing.
 */
#include "hero/AnimationController.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

void AnimationController::Awake() {
    if (animator == nullptr)
        engine::Log::Error("AnimationController has no animator; the hero will not animate");
}

void AnimationController::SetState(float speed) {
    if (animator == nullptr) return;
    animator->SetFloat(MoveBlendVerticalKey, speed);
    // Written without damping, so a sideways blend left over from strafing is gone at once.
    animator->SetFloat(MoveBlendHorizontalKey, 0.0f);
}

void AnimationController::SetState(float speedHorizontal, float speedVertical) {
    if (animator == nullptr) return;
    const float deltaTime = GetScene().Time().DeltaTime();
    animator->SetFloat(MoveBlendVerticalKey, speedVertical, kMoveDampTime, deltaTime);
    animator->SetFloat(MoveBlendHorizontalKey, speedHorizontal, kMoveDampTime, deltaTime);
}

void AnimationController::Attack() {
    if (animator != nullptr) animator->SetTrigger(AttackKey);
}

void AnimationController::Dizzy(bool dizzy) {
    if (animator != nullptr) animator->SetBool(DizzyKey, dizzy);
}

void AnimationController::ThrowObject() {
    if (animator != nullptr) animator->SetTrigger(ThrowObjectKey);
}

void AnimationController::SetHeroIdle(IdleType type) {
    if (animator == nullptr) return;
    // Stops the previous blend first; otherwise two tweens would write idleVariant towards
    // different ends. Starting from the animator's present value means a switch at 0.4 continues
    // from 0.4 instead of jumping.
    tweenSmoothChangeIdle.Kill();
    // The tween runs on a copy and writes the parameter on every step.
    idleVariant = animator->GetFloat(IdleVariantKey);
    const float end = type == IdleType::Torch ? 1.0f : 0.0f;
    tweenSmoothChangeIdle = GetScene()
                                .Tweens()
                                .To(idleVariant, end, kIdleBlendTime)
                                .SetTarget(this)
                                .OnUpdate([this] { animator->SetFloat(IdleVariantKey, idleVariant); });
}
