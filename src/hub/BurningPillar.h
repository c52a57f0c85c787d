#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "hub/IPlayerEnviroment.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine
class BarEventZone;
class DependencyContainer;
class FirePersonal;
class GameStorage;
class PlayerFire;
class PlayerStorage;
class ProgressBar;
class ResourcesStorage;
class VisitorsController;
class WitchInHub;

// A pillar of a fire zone. Its guard brings a caged witch; once lit (by the hero or the fire staff)
// she burns for `burningDuration`, the crowd cheers and leaves, five coin pickups land around the
// pillar and its level rises. Its record keeps level, burnings and the witch placed on it.
class BurningPillar : public engine::Component, public IPlayerEnviroment {
public:
    static constexpr int kCoinDrops = 5;
    static constexpr float kCoinHeight = 0.5f;
    static constexpr float kVisitorCoinHeight = 3.0f;
    static constexpr float kReactionHeight = 1.5f;
    static constexpr float kReactionScale = 2.0f;
    static constexpr float kTorchNoticeHeight = 2.5f;
    static constexpr float kFireScaleEnd = 5.0f;
    // The hero's lighting: the walk onto the zone's centre, the camera's swing, the throw after the
    // swipe, and how long the mini-game camera watches the fire before it swings back.
    static constexpr float kHeroMoveSeconds = 0.2f;
    static constexpr float kCameraBlendSeconds = 0.3f;
    static constexpr float kThrowWindUpSeconds = 1.6f;
    static constexpr float kBurningViewSeconds = 1.5f;
    static constexpr int kCheers = 5;

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    float burningDuration = 3.0f;
    float minRadiusDropCoins = 4.0f;
    float radiusDropCoins = 4.0f;
    int rewardedCoins = 25;
    float cameraZoomDefault = 0.0f;
    float cameraZoomBurning = 0.0f;
    engine::Node* GuardMinionPoint = nullptr;
    engine::Node* prisonParentPoint = nullptr;
    ::ProgressBar* progressBar = nullptr;
    engine::ParticleSystem* particleSystemFire = nullptr;
    ::VisitorsController* visitorsController = nullptr;
    BarEventZone* eventTrigger = nullptr;
    std::vector<const engine::Sprite*> visitorsReactions;

    // For the tutorial: a burning started, the hero began lighting, the record was read.
    engine::Hook<> BurnedWitchAction;
    engine::Hook<> PlayerStartedMiniGameAction;
    engine::Hook<> LoadedDataAction;

    void Awake() override;
    void OnEnable() override;

    bool IsLoaded() const override { return isLoaded; }
    void SetIsLoaded(bool loaded) override { isLoaded = loaded; }
    ::Zone* ParentZone() const override { return parentZone; }
    void SetParentZone(::Zone* zone) override { parentZone = zone; }
    void Init() override;
    void Load() override;

    // The guard has the witch: the record says placed, the pillar is not busy yet.
    void ReservePillar(ResourceType kind);
    // Ties a witch of that kind to the pillar and calls the crowd.
    void AddPrison(ResourceType kind);
    // Starts (or restarts) a burning when a witch is on the pillar and `condition` holds.
    void PlayBurning(bool condition, bool showNotify);
    void HideEventZone();
    // The hero stands in the lighting zone: with a torch the mini-game starts, without one a warning.
    void PlayInteract();
    // A good swipe: every pillar hears it; the one the hero is lighting throws the torch.
    void Swiped();
    void SetFirePerson(FirePersonal* person) { targetFirePersonal = person; }

    int ID() const;
    bool IsBusy() const { return parentWitch != nullptr; }
    bool IsBurning() const { return static_cast<bool>(burningRoutine); }
    bool CanFire() const { return !IsBurning() && IsBusy() && !playerUsedMiniGame; }
    glm::vec3 PointForMinions() const;
    PlayerFire* PlayerFireData() const { return playerFireData; }
    FirePersonal* TargetFirePersonal() const { return targetFirePersonal; }
    WitchInHub* ParentWitch() const { return parentWitch; }

    // The hero's torch scenario sets and clears this while it runs.
    bool playerUsedMiniGame = false;
    int fireCounter = 0;

private:
    void OnDisable() override;
    engine::Routine BurningWitcher();
    // One step of the progress tween: the bar and the size of the fire.
    void SetBurningProgress(float value);
    void RemovePrison();
    void DropCoins(int reward);
    void SetEventZoneActive(bool active);
    // The camera has swung to the pillar: the torch is spent and the mini-game asks for the swipe.
    void MiniGameCameraReady();
    engine::Routine PlayFireScenario();
    void CheerCrowd();
    const engine::Sprite* TorchIcon() const;

    bool isLoaded = false;
    ::Zone* parentZone = nullptr;
    PlayerFire* playerFireData = nullptr;
    WitchInHub* parentWitch = nullptr;
    FirePersonal* targetFirePersonal = nullptr;
    engine::RoutineHandle burningRoutine;
    engine::RoutineHandle fireScenarioRoutine;
    engine::Tween tweenProgressBar;
    float burningProgress = 0.0f;
};
