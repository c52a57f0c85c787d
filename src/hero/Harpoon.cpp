/*
 * Plays a harpoon shot as a chain: RopeShoot tweens ropeLenght, each tween update rebuilds the
 * wavy polyline, and completion starts a routine that straightens the rope and then pulls its tip
 * to the hand. FinishShot ends the chain and allows the next shot. ropePoints and ropePairs are
 * filled together, index by index, and are shared by the rebuild and the alignment. canReturn
 * separates the phases for HarpoonTrigger: hits count while it is false, dragging happens once it
 * is true.
 */
#include "hero/Harpoon.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "upgrades/UIUpgradeBuild.h"

namespace {

constexpr float kDefaultTimeStep = 0.01f;
// The flight's ease may pass the shot distance a little; the storage leaves room for that.
constexpr float kRopeRoom = 1.1f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void Harpoon::Awake() {
    ropeLenght = 0.0f;
    if (aroowTriggerContainer != nullptr) aroowTriggerContainer->SetActive(false);
    if (hand == nullptr) engine::Log::Error("Harpoon has no hand; the rope starts at the hero's feet");
    // The negated test also catches NaN. A step of zero or less would keep the sampling loop from
    // ending, and ReserveRope divides by it, so this check has to come first.
    if (!(timeStep > 0.0f)) {
        engine::Log::Error("Harpoon: the rope's time step must be above 0; using 0.01");
        timeStep = kDefaultTimeStep;
    }
    ReserveRope();
}

void Harpoon::OnEnable() {
    GameManager::PlayerLoadedAction.Add(this, &Harpoon::LoadData);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Add(this, &Harpoon::UpdateHarpoonData);
}

void Harpoon::OnDisable() {
    GameManager::PlayerLoadedAction.Remove(this, &Harpoon::LoadData);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Remove(this, &Harpoon::UpdateHarpoonData);
}

void Harpoon::LoadData() {
    UpdateHarpoonData(PlayerPropertyType::RopeDistance);
    UpdateHarpoonData(PlayerPropertyType::AttackForce);
}

// Copies one upgraded property from the balance; types other than attack force and rope distance
// are ignored.
void Harpoon::UpdateHarpoonData(PlayerPropertyType type) {
    if (gameStorageSO == nullptr) {
        engine::Log::Error("Harpoon has no game storage; its distance and damage stay as they are");
        return;
    }
    Balance& balance = gameStorageSO->GameParameters().Balance;
    if (type == PlayerPropertyType::AttackForce) {
        Damage = balance.GetCurrencyProprtyValue(PlayerPropertyType::AttackForce);
    } else if (type == PlayerPropertyType::RopeDistance) {
        ShootDistance = static_cast<float>(balance.GetCurrencyProprtyValue(PlayerPropertyType::RopeDistance));
        ReserveRope();
    }
}

// With ropeWave 1, distance 10 and step 0.01, the span is 11 and room is made for about 1102
// points. The 2 extra leave space for the two-point rope of the return even when the span is 0.
void Harpoon::ReserveRope() {
    const float span = std::max(ropeWave * ShootDistance * kRopeRoom, 0.0f);
    const auto points = static_cast<std::size_t>(std::ceil(span / timeStep)) + 2;
    ropePoints.reserve(points);
    ropePairs.reserve(points);
}

void Harpoon::RopeShoot() {
    if (isPlaying) return;
    if (aroowTriggerContainer != nullptr) aroowTriggerContainer->SetActive(true);
    ropeLenght = 0.0f;
    // Stays set through flight, alignment and return until FinishShot clears it, which is what
    // blocks overlapping shots.
    isPlaying = true;
    canReturn = false;
    GetScene()
        .Tweens()
        .To(ropeLenght, ShootDistance, shootDuration)
        .SetEase(engine::Ease::Flash)
        .SetTarget(this)
        .OnUpdate([this] { CalculateRopeLines(); })
        .OnComplete([this] { StartRoutine(ReturnRopeSequence([this] { FinishShot(); })); });
}

// Samples the curves from time 0 to ropeWave * ropeLenght while spreading the points evenly along
// the hero's forward direction. With ropeWave 2 and length 5 the time runs to 10, so the sample at
// t = 4 lies 2 units ahead. A length of 0 leaves the rope empty, yet listeners are still told.
const std::vector<RopePoint>& Harpoon::CalculateRopeLines() {
    ropePoints.clear();
    ropePairs.clear();
    verticalTimeLenght = ropeWave * ropeLenght;
    if (verticalTimeLenght > 0.0f) {
        const engine::Node& hero = GetNode();
        const glm::vec3 forward = hero.Forward();
        const glm::vec3 right = hero.Right();
        const glm::vec3 handPosition = hand != nullptr ? hand->Position() : hero.Position();
        // Absolute curve time: a longer rope samples a longer stretch of the curves.
        for (float t = 0.0f; t < verticalTimeLenght; t += timeStep) {
            forwardPoint = ropeLenght * Clamp01(t / verticalTimeLenght);
            point = forward * forwardPoint;
            // Replaces the vertical part of the forward offset instead of adding to it, so it must
            // precede the sideways and hand offsets.
            point.y = verticalRopeCurve.Evaluate(t) * ropeHeightWave;
            point += right * (horizontalRopeCurve.Evaluate(t) * ropeWidthWave);
            point += handPosition;
            ropePoints.emplace_back(point);
            ropePairs.push_back(handPosition + forward * forwardPoint);
        }
    }
    PlaceTip();
    RopeUpdateAction.Raise();
    return ropePoints;
}

bool Harpoon::AlignStep() {
    aligned = true;
    // Each step closes a share of the gap: at 0.02 s and speed 10 that is 0.2, so a gap of 1
    // becomes 0.8. The clamp makes a long frame land on the goal rather than overshoot it.
    const float factor = Clamp01(GetScene().Time().DeltaTime() * ropeAlignSpeed);
    const std::size_t count = std::min(ropePoints.size(), ropePairs.size());
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3& goal = ropePairs[i];
        const glm::vec3 current = ropePoints[i].PointLine;
        const glm::vec3 moved = current + (goal - current) * factor;
        ropePoints[i].SetPoint(moved);
        if (glm::distance(moved, goal) > alignError) aligned = false;
    }
    PlaceTip();
    return aligned;
}

// An empty rope counts as aligned at once and returns from the hand to the hand.
engine::Routine Harpoon::ReturnRopeSequence(std::function<void()> callback) {
    while (!AlignStep()) {
        co_await engine::NextFrame{};
        RopeUpdateAction.Raise();
    }

    canReturn = true;
    startPoint = hand != nullptr ? hand->Position() : GetNode().Position();
    // The tip has to be read before the clear below. From here the rope is just two points, base
    // and tip, and the base keeps the hand position taken at this moment.
    endPoint = ropePoints.empty() ? startPoint : ropePoints.back().PointLine;
    ropePoints.clear();
    ropePoints.emplace_back(startPoint);
    ropePoints.emplace_back(endPoint);

    for (;;) {
        const float factor = Clamp01(GetScene().Time().DeltaTime() * ropeReturnSpeed);
        const glm::vec3 tip = ropePoints[1].PointLine;
        const glm::vec3 base = ropePoints[0].PointLine;
        ropePoints[1].SetPoint(tip + (base - tip) * factor);
        // The gap shrinks by a fraction and would not reliably reach zero, hence the threshold. At
        // a factor of 0.2, a rope of 10 gets below 0.03 after 27 steps.
        if (glm::distance(ropePoints[1].PointLine, base) < returnError) {
            // The callback empties ropePoints, so the routine must leave without indexing them
            // again.
            callback();
            co_return;
        }
        co_await engine::NextFrame{};
        PlaceTip();
        RopeUpdateAction.Raise();
    }
}

void Harpoon::FinishShot() {
    isPlaying = false;
    ropePoints.clear();
    ropePairs.clear();
    // Raised before the container is switched off: HarpoonTrigger unsubscribes in OnDisable and
    // would miss the call if it sat inside that container.
    FinishRopeWorkAction.Raise();
    if (aroowTriggerContainer != nullptr) aroowTriggerContainer->SetActive(false);
}

void Harpoon::PlaceTip() {
    // An empty rope has nowhere to put the tip; it stays where it is.
    if (aroowTriggerContainer == nullptr || ropePoints.empty()) return;
    aroowTriggerContainer->SetPosition(ropePoints.back().PointLine);
}

// Adds up the segments, so waves count: points (0,0,0), (3,4,0), (6,0,0) measure 10 here but 6 in
// GetRopeLenght. Fewer than two points give 0.
float Harpoon::GetRopeDistance() {
    float distance = 0.0f;
    for (std::size_t i = 1; i < ropePoints.size(); ++i) {
        distance += glm::distance(ropePoints[i - 1].PointLine, ropePoints[i].PointLine);
    }
    resultDistance = distance;
    return distance;
}

float Harpoon::GetRopeLenght() const {
    if (ropePoints.size() < 2) return 0.0f;
    return glm::distance(ropePoints.front().PointLine, ropePoints.back().PointLine);
}
