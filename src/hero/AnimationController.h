#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class HeroTools;

// The hero's animation front: the six animator parameters the game drives.
class AnimationController : public engine::Component {
public:
    enum class IdleType { Weapon = 0, Torch = 1 };

    static constexpr float kMoveDampTime = 0.1f;
    static constexpr float kIdleBlendTime = 0.3f;

    engine::Animator* animator = nullptr;
    ::HeroTools* heroTools = nullptr;

    const int MoveBlendVerticalKey = engine::Animator::StringToHash("MoveBlendVertical");
    const int MoveBlendHorizontalKey = engine::Animator::StringToHash("MoveBlendHorizontal");
    const int AttackKey = engine::Animator::StringToHash("Attack");
    const int DizzyKey = engine::Animator::StringToHash("Dizzy");
    const int IdleVariantKey = engine::Animator::StringToHash("Idle_Variant");
    const int ThrowObjectKey = engine::Animator::StringToHash("ThrowObject");

    ::HeroTools* HeroTools() const { return heroTools; }

    void Awake() override;

    // Walking straight: the forward blend at once, no sideways blend.
    void SetState(float speed);
    // Strafing: both blends damped towards the values.
    void SetState(float speedHorizontal, float speedVertical);
    void Attack();
    void Dizzy(bool dizzy);
    void SetHeroIdle(IdleType type);
    void ThrowObject();

private:
    engine::Tween tweenSmoothChangeIdle;
    float idleVariant = 0.0f;
};
