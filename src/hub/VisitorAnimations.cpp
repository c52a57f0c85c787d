/*
 * Eases the idle and walk blends of the animator towards their stored targets each frame, while
 * the move blend is written directly. SetBlendIdle and SetBlendWalk only store a target, which
 * LateUpdate then approaches. DeclareParameters adds the three floats used here to an animator.
 */
#include "hub/VisitorAnimations.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

VisitorAnimations::VisitorAnimations()
    : BlendIdleKey(engine::Animator::StringToHash("BlendIdle")),
      BlendWalkKey(engine::Animator::StringToHash("BlendWalk")),
      MoveBlendKey(engine::Animator::StringToHash("MoveBlend")) {}

void VisitorAnimations::DeclareParameters(engine::Animator& target) {
    target.AddFloat("BlendIdle");
    target.AddFloat("BlendWalk");
    target.AddFloat("MoveBlend");
}

void VisitorAnimations::LateUpdate() {
    if (visitorAnimator == nullptr) return;
    const float dt = GetScene().Time().DeltaTime();
    const auto approach = [&](int key, float target, float rate) {
        const float current = visitorAnimator->GetFloat(key);
        // A rate of 10 and a 0.02 s frame give 0.2; a rate of 0.1 gives 0.002, a very slow drift.
        const float t = std::clamp(dt * rate, 0.0f, 1.0f);
        visitorAnimator->SetFloat(key, current + (target - current) * t);
    };
    approach(BlendIdleKey, targetAnimation, smoothBlend);
    approach(BlendWalkKey, targetWalkAnimation, smoothBlendWalk);
}

void VisitorAnimations::SetBlendMove(float value) {
    if (visitorAnimator != nullptr) visitorAnimator->SetFloat(MoveBlendKey, value);
}
