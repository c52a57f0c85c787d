#pragma once

#include <array>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

// The witch's animation front: names the animator parameters once and sets them. The hub witches
// use it too.
class WitchAnimationController : public engine::Component {
public:
    engine::Animator* animator = nullptr;

    static constexpr std::array<float, 2> runAnimKeys{0.0f, 1.0f};
    const int BlendMoveKey;
    const int BlendRunVariantKey;
    const int FearKey;
    const int HitKey;
    const int InFireKey;
    const int InFireDeadKey;
    const int ThrowObjectKey;

    WitchAnimationController();

    // Declares the parameters this front sets on an animator (content calls it when building).
    static void DeclareParameters(engine::Animator& target);

    engine::Animator* Animator() const { return animator; }
    void SetState(float value);
    // "BlendRunVariant" to 0 or 1 with equal chance.
    void SetRandomRunAnimation();
    void PlayFear();
    void Hit();
    void SetInFire(bool value);
    void SetInFireDead(float value);
    void SetThrowObjectKey();
    // Back to the initial state (cuts a fear or throw short).
    void Rebind();
};
