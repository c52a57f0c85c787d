#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

// Animation front of a visitor: idle pose and walk style approached smoothly, move blend set at once.
class VisitorAnimations : public engine::Component {
public:
    engine::Animator* visitorAnimator = nullptr;
    float smoothBlend = 0.1f;
    float smoothBlendWalk = 10.0f;
    float targetAnimation = 0.0f;
    float targetWalkAnimation = 0.0f;

    const int BlendIdleKey;
    const int BlendWalkKey;
    const int MoveBlendKey;

    VisitorAnimations();

    static void DeclareParameters(engine::Animator& target);

    void LateUpdate() override;

    void SetBlendMove(float value);
    void SetBlendIdle(float value) { targetAnimation = value; }
    void SetBlendWalk(float value) { targetWalkAnimation = value; }
};
