#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/PlayerPropertyType.h"
#include "engine/events/Hook.h"
#include "engine/math/Curve.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "hero/RopePoint.h"

namespace engine {
class Node;
}
class GameStorage;
class HarpoonTrigger;

// The hero's harpoon on a rope. A shot flies out along a wavy path to the shot distance, straightens
// onto a straight line and is pulled back to the hand; nothing interrupts it once started.
// The rope is rebuilt on every flight update; its point storage is kept between rebuilds and shots.
class Harpoon : public engine::Component {
public:
    static constexpr float returnError = 0.03f;
    static constexpr float alignError = 0.01f;

    GameStorage* gameStorageSO = nullptr;
    float shootDuration = 0.5f;
    float ShootDistance = 10.0f;
    float ropeAlignSpeed = 10.0f;
    float ropeReturnSpeed = 10.0f;
    int Damage = 1;
    float ropeLenght = 5.0f;
    float ropeWave = 1.0f;
    float ropeHeightWave = 1.0f;
    float ropeWidthWave = 1.0f;
    float timeStep = 0.01f;
    engine::Curve horizontalRopeCurve;
    engine::Curve verticalRopeCurve;
    engine::Node* aroowTriggerContainer = nullptr;
    ::HarpoonTrigger* harpoonTrigger = nullptr;
    engine::Node* hand = nullptr;

    // Raised whenever the polyline has changed.
    engine::Hook<> RopeUpdateAction;
    // Raised when a shot has ended.
    engine::Hook<> FinishRopeWorkAction;

    ::HarpoonTrigger* HarpoonTrigger() const { return harpoonTrigger; }
    bool IsPlaying() const { return isPlaying; }
    bool CanReturn() const { return canReturn; }
    // Hand first, tip last.
    const std::vector<RopePoint>& RopePoints() const { return ropePoints; }
    // Points the storage holds without growing (at least a full rope at the current shot distance).
    std::size_t RopePointCapacity() const { return ropePoints.capacity(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts a shot; ignored while one plays.
    void RopeShoot();
    // Polyline length (also kept as the last measured distance).
    float GetRopeDistance();
    // Straight distance from the first to the last point.
    float GetRopeLenght() const;
    float ResultDistance() const { return resultDistance; }

    void LoadData();
    void UpdateHarpoonData(PlayerPropertyType type);
    // Rebuilds the rope for the current `ropeLenght`.
    const std::vector<RopePoint>& CalculateRopeLines();

private:
    engine::Routine ReturnRopeSequence(std::function<void()> callback);
    // One alignment step; true when every point is on its straight-line target.
    bool AlignStep();
    void FinishShot();
    void PlaceTip();
    // Room for a full rope at the current shot distance, so that rebuilds never grow the storage.
    void ReserveRope();

    bool isPlaying = false;
    bool canReturn = false;
    std::vector<RopePoint> ropePoints;
    // Each point's target on the straight line, by index.
    std::vector<glm::vec3> ropePairs;
    glm::vec3 point{0.0f};
    float verticalTimeLenght = 0.0f;
    float forwardPoint = 0.0f;
    glm::vec3 startPoint{0.0f};
    glm::vec3 endPoint{0.0f};
    bool aligned = false;
    float resultDistance = 0.0f;
};
