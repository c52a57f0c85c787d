#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/WorldType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CharacterMover;
class Collider;
class Node;
}  // namespace engine
class AnimationController;
class DependencyContainer;
class GameStorage;
class Harpoon;
class HeroBackpack;
class PlayerStorage;
class ResourcesStack;
class Witch;
class WitchDetector;

// The hero: walks under the joystick with a smoothed move vector and gravity, faces the targeted
// witch while strafing, shoots on release, gets dazed, carries the torch on its back and is carried
// by scripted moves between the hub and the hunting locations.
class PlayerController : public engine::Component {
public:
    static inline engine::Hook<WorldType> ChangedWorldAction;

    static constexpr float gravityValue = -9.81f;
    static constexpr float maxMoveSpeed = 1.0f;
    static constexpr float kMoveEaseRate = 10.0f;
    static constexpr float kStopEaseRate = 50.0f;
    static constexpr float kTurnRate = 50.0f;
    static constexpr float kFaceTargetDegreesPerSecond = 500.0f;
    static constexpr float kShotPinSeconds = 0.3f;

    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    float baseSpeed = 5.0f;
    ::AnimationController* animationController = nullptr;
    engine::CharacterMover* characterController = nullptr;
    ::Harpoon* harpoon = nullptr;
    engine::Node* spineTorchTransform = nullptr;
    engine::Node* torchThrowObject = nullptr;
    ::WitchDetector* witchDetector = nullptr;
    HeroBackpack* backpack = nullptr;
    ::ResourcesStack* resourcesStack = nullptr;

    WorldType CurrencyWorld() const { return currencyWorld; }
    ::AnimationController* AnimationController() const { return animationController; }
    ::Harpoon* Harpoon() const { return harpoon; }
    engine::Node* TorchThrowObject() const { return torchThrowObject; }
    ::WitchDetector* WitchDetector() const { return witchDetector; }
    HeroBackpack* Backpack() const { return backpack; }
    ::ResourcesStack* ResourcesStack() const { return resourcesStack; }
    bool IsDizzed() const { return isDizzed; }
    bool IsMove() const { return isMove; }
    const glm::vec3& MoveVector() const { return moveVector; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // The pickup check: a pickup the hero walks into flies to the backpack.
    void OnTriggerEnter(engine::Collider& other) override;

    // Scripted moves; `speed` is the duration in seconds.
    void ChangePlayerPostion(glm::vec3 position, float speed, WorldType worldType);
    void ChangePlayerPostion(engine::Node& _transform, float speed, WorldType worldType, bool _activeControl);
    void PlayDizzy(float duration);
    bool CanShoot() const;
    // The strafing blend (horizontal, vertical) for walking along `moveVector` while facing `forward`.
    static glm::vec2 StrafeBlend(const glm::vec3& moveVector, const glm::vec3& forward);

    void PrepareToLevel();
    void PointerUp();
    void UpdatePlayerInventory();
    void FinishRopeWork();

private:
    void MoveHero();
    void FaceTarget(const glm::vec3& target, float deltaTime);
    void Shoot();
    void SetActiveControl(bool move, bool active);
    void SetPlayerWorld(WorldType world);
    engine::Tween StartScriptedMove(const glm::vec3& position, float speed, bool activeControl,
                                    WorldType worldType);
    const engine::Node* CurrentTarget() const;
    bool HarpoonPlaying() const;
    bool BackpackFull() const;
    bool MoverEnabled() const;

    bool groundedPlayer = false;
    bool isDizzed = false;
    bool isMove = false;
    WorldType currencyWorld = WorldType::Hub;
    glm::vec3 playerVelocity{0.0f};
    glm::vec3 moveVector{0.0f};
    float horizontal = 0.0f;
    float vertical = 0.0f;
    float lerp = 0.0f;
    bool avialableTorch = false;
    engine::Tween dizzyTween;
    float dizzyValue = 0.0f;
    Witch* targetWitch = nullptr;
};
