#pragma once

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class DependencyContainer;
class Witch;
class WitcherStateBar;

// A standing witch watches for the hero: inside the warning zone she shows a badge; seeing the hero
// in her view cone, or having him very close, she may cower and back away, then runs off. A hit
// nearby makes her run or throw something that dazes the hero.
class HeroDetector : public engine::Component {
public:
    static constexpr float kBackAwayDistance = 3.0f;
    static constexpr float kBackAwaySpeed = 1.0f;
    static constexpr float kFearSeconds = 1.9f;
    static constexpr float kThrowWindUpSeconds = 1.5f;
    static constexpr float kThrowRecoverSeconds = 2.5f;
    static constexpr float kThrowTargetHeight = 2.0f;
    static constexpr float kDizzySeconds = 2.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    float warrningZone = 15.0f;
    float dangerousZone = 5.0f;
    float viewZone = 45.0f;  // half-angle, degrees
    Witch* parentWitch = nullptr;
    WitcherStateBar* witcherStateBar = nullptr;

    // (Re)starts watching; at each preparation of the witch.
    void PlayDetector();
    // A shot struck near this calm witch.
    void PlayWaitEscape();
    // This witch was hit but not hooked.
    void PlayFastEscape();
    // Not hooked and no health left.
    bool CanThrowObject() const;

    void OnDisable() override;

    bool EscapeRunning() const { return static_cast<bool>(escapeRoutine); }
    float Distance() const { return distance; }
    float Angle() const { return angle; }
    const glm::vec3& DirectionToHero() const { return directionToHero; }

private:
    engine::Routine DetectorWork();
    // The cower: danger badge, fear, backing away, then the alarm.
    engine::Routine WaitForEscape();
    engine::Routine WaitForThrowObject();
    void StartEscape(bool playFear);
    void LookAtHero();
    void HideBadge();

    engine::RoutineHandle watchRoutine;
    engine::RoutineHandle escapeRoutine;
    engine::Node* heroTransform = nullptr;
    float distance = 0.0f;
    glm::vec3 directionToHero{0.0f};
    float angle = 0.0f;
};
