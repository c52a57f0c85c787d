#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

// Animation front of the hub workers (guards and fire staff): walking blend, flame in hand, throw.
class GuardAnimationController : public engine::Component {
public:
    engine::Animator* Animator = nullptr;

    const int MoveBlendKey;
    const int FireInHandKey;
    const int ThrowObjectKey;

    GuardAnimationController();

    // Declares the parameters this front sets on an animator (content calls it when building).
    static void DeclareParameters(engine::Animator& target);

    void SetState(float speed);
    void SetFireInHand(float value);
    void ThrowObject();
};
