#pragma once

#include <vector>

#include "core/PlayerPropertyType.h"
#include "engine/events/Hook.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class MeshRenderer;
class Node;
class SphereCollider;
}  // namespace engine
class DependencyContainer;
class GameStorage;
class Witch;

// The hero's detection sphere: witches that enter it become candidates, the nearest candidate is the
// target. Arrows glide to the target and a circle on the floor shows the range, coloured by whether a
// target exists. The radius is the rope distance.
class WitchDetector : public engine::Component {
public:
    static constexpr float kChoiceDistanceLimit = 100.0f;
    static constexpr float kPruneMargin = 1.0f;
    static constexpr float kArrowsFollowRate = 15.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    float speedShowZone = 10.0f;
    engine::Color zoneShowColor = engine::Color::White();
    engine::Color circleZoneActiveColor = engine::Color::White();
    engine::Color circleZoneADeactiveColor = engine::Color::White();
    engine::SphereCollider* sphereTrigger = nullptr;
    engine::Node* witchTargetArrows = nullptr;
    engine::Node* rangeZoneTransform = nullptr;
    // The arrows' and the range circle's material colours are what fade.
    engine::MeshRenderer* arrowTargetImage = nullptr;
    engine::MeshRenderer* circleTargetImage = nullptr;

    // Raised with the new target (or null) before the target changes.
    engine::Hook<Witch*> ChangedTargetAction;

    Witch* CurrencyWitchTarget() const { return currencyWitchTarget; }
    const std::vector<Witch*>& DetectedWitches() const { return detectedWitches; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void LateUpdate() override;

    void PrepareToLevel();
    void LoadData();
    void UpgradeDetectRadius(PlayerPropertyType type);

    // The nearest candidate closer than the choice limit; the earlier one on equal distances.
    Witch* GetWitchTarget() const;
    void SetWitchTarget(Witch* target);
    void CheckTargetArrows();
    // Drops the destructed candidates and those farther than the radius + 1.
    void PruneWitches();

private:
    engine::Routine DetectorWork();

    Witch* currencyWitchTarget = nullptr;
    std::vector<Witch*> detectedWitches;
    engine::RoutineHandle detectorRoutine;
};
