/*
 * Keeps the list of witches near the hero and makes the nearest one the target. The trigger sphere
 * adds candidates, while DetectorWork, restarted for each level, chooses the target, moves the
 * arrows and prunes the list once per frame. The chosen target is shared state: PlayerController
 * reads it for facing and shooting, and LateUpdate fades the arrows and the range circle by it.
 * The rope distance sets both the sphere's radius and the circle's size, on loading and on each
 * upgrade of that property.
 */
#include "hero/WitchDetector.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "core/Tags.h"
#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"
#include "upgrades/UIUpgradeBuild.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace {

// Room for every witch a location holds at once; the list grows beyond it only on demand.
constexpr std::size_t kCandidateRoom = 64;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void WitchDetector::Awake() {
    detectedWitches.reserve(kCandidateRoom);
    if (dependencyContainerSO == nullptr)
        engine::Log::Error("WitchDetector has no registry; it finds no witch");
    if (sphereTrigger == nullptr) engine::Log::Error("WitchDetector has no detection sphere");
    // The arrows move in world space, towards the target.
    if (witchTargetArrows != nullptr) witchTargetArrows->SetParent(nullptr, true);
}

void WitchDetector::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &WitchDetector::PrepareToLevel);
    GameManager::PlayerLoadedAction.Add(this, &WitchDetector::LoadData);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Add(this, &WitchDetector::UpgradeDetectRadius);
}

void WitchDetector::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &WitchDetector::PrepareToLevel);
    GameManager::PlayerLoadedAction.Remove(this, &WitchDetector::LoadData);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Remove(this, &WitchDetector::UpgradeDetectRadius);
}

void WitchDetector::LoadData() {
    // Loading reuses the upgrade path, so the saved rope distance reaches the sphere and the
    // circle in the same way as a bought one.
    UpgradeDetectRadius(PlayerPropertyType::RopeDistance);
}

void WitchDetector::UpgradeDetectRadius(PlayerPropertyType type) {
    if (type != PlayerPropertyType::RopeDistance) return;
    if (gameStorageSO == nullptr) {
        engine::Log::Error("WitchDetector has no game storage; the detection radius stays as it is");
        return;
    }
    const auto radius = static_cast<float>(
        gameStorageSO->GameParameters().Balance.GetCurrencyProprtyValue(PlayerPropertyType::RopeDistance));
    if (sphereTrigger != nullptr) sphereTrigger->SetRadius(radius);
    // The same number sizes the sphere and the circle: a rope distance of 6 gives radius 6 and
    // scale 6 on each axis.
    if (rangeZoneTransform != nullptr) rangeZoneTransform->SetLocalScale(glm::vec3(radius));
}

void WitchDetector::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Witch) || dependencyContainerSO == nullptr) return;
    const WitchesController* witches = dependencyContainerSO->WitchesController;
    if (witches == nullptr) return;
    // The collider's node is looked up in the witches controller, so a tagged object it does not
    // know is ignored.
    Witch* witch = witches->GetWitchByTransform(&other.GetNode());
    if (witch == nullptr) return;
    // A witch can enter again while still listed, as pruning lets her stay a little beyond the
    // radius. The search keeps her from being listed twice.
    if (std::find(detectedWitches.begin(), detectedWitches.end(), witch) == detectedWitches.end()) {
        detectedWitches.push_back(witch);
    }
}

void WitchDetector::PrepareToLevel() {
    // The old loop has to stop first, or two of them would choose targets and move the arrows in
    // the same frame.
    StopRoutine(detectorRoutine);
    detectorRoutine = StartRoutine(DetectorWork());
}

engine::Routine WitchDetector::DetectorWork() {
    co_await engine::WaitUntil{
        [this] { return dependencyContainerSO != nullptr && dependencyContainerSO->InGame; }};
    // Clears out candidates that were destructed or left behind while the game was not running,
    // before the first choice is made.
    PruneWitches();
    co_await engine::NextFrame{};
    for (;;) {
        // The choice comes before the pruning: a witch destructed this frame can stay the target
        // until the next one.
        SetWitchTarget(GetWitchTarget());
        CheckTargetArrows();
        PruneWitches();
        co_await engine::NextFrame{};
    }
}

Witch* WitchDetector::GetWitchTarget() const {
    const glm::vec3 origin = GetNode().Position();
    Witch* nearest = nullptr;
    float nearDistance = kChoiceDistanceLimit;
    for (Witch* witch : detectedWitches) {
        const float distance = glm::distance(origin, witch->GetNode().Position());
        // Starting from the limit means a witch at 100 units or more is never chosen; with none
        // closer the result is null, which clears the target.
        if (distance < nearDistance) {
            nearDistance = distance;
            nearest = witch;
        }
    }
    return nearest;
}

void WitchDetector::SetWitchTarget(Witch* target) {
    // Listeners run while currencyWitchTarget still holds the previous witch, so both are
    // available to them. An unchanged target raises nothing.
    if (target != currencyWitchTarget) ChangedTargetAction.Raise(target);
    currencyWitchTarget = target;
}

void WitchDetector::CheckTargetArrows() {
    // Without a target the arrows stay where they are while LateUpdate fades them out.
    if (currencyWitchTarget == nullptr || witchTargetArrows == nullptr) return;
    // At 15 per second a 0.02 s frame covers 0.3 of the remaining way; the clamp stops a long
    // frame from overshooting.
    const float factor = Clamp01(GetScene().Time().DeltaTime() * kArrowsFollowRate);
    const glm::vec3 current = witchTargetArrows->Position();
    witchTargetArrows->SetPosition(current + (currencyWitchTarget->GetNode().Position() - current) * factor);
}

void WitchDetector::PruneWitches() {
    const glm::vec3 origin = GetNode().Position();
    // The extra unit keeps a witch at the edge from being dropped right after she enters: with
    // radius 6 she stays listed up to and including 7. Once dropped, she returns only through
    // another OnTriggerEnter.
    const float limit = (sphereTrigger != nullptr ? sphereTrigger->Radius() : 0.0f) + kPruneMargin;
    std::erase_if(detectedWitches, [&](const Witch* witch) {
        return witch->IsDestructed() || glm::distance(origin, witch->GetNode().Position()) > limit;
    });
}

void WitchDetector::LateUpdate() {
    // The circle lies on the floor even while the hero leans towards a witch held up high.
    if (rangeZoneTransform != nullptr) rangeZoneTransform->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // One share drives both fades: at the default speed of 10 a 0.02 s frame moves each colour 0.2
    // of the way to its goal.
    const float factor = Clamp01(GetScene().Time().DeltaTime() * speedShowZone);
    const bool hasTarget = currencyWitchTarget != nullptr;
    if (arrowTargetImage != nullptr) {
        const engine::Color goal = hasTarget ? zoneShowColor : engine::Color::Clear();
        arrowTargetImage->color = engine::Color::Lerp(arrowTargetImage->color, goal, factor);
    }
    if (circleTargetImage != nullptr) {
        const PlayerController* hero =
            dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
        // A missing hero counts as being in the hub, where the circle fades to clear whether or
        // not there is a target.
        const bool inHub = hero == nullptr || hero->CurrencyWorld() == WorldType::Hub;
        engine::Color goal = engine::Color::Clear();
        if (!inHub) goal = hasTarget ? circleZoneActiveColor : circleZoneADeactiveColor;
        circleTargetImage->color = engine::Color::Lerp(circleTargetImage->color, goal, factor);
    }
}
