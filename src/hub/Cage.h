#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "hub/IPlayerEnviroment.h"

namespace engine {
class Node;
}
class BarEventZone;
class CapacityBar;
class DependencyContainer;
class GameStorage;
class GridPoint;
class HeroBackpack;
class HorizontalGrid;
class PlayerCage;
class PlayerStorage;
class WitchInHub;

// A hub cage: standing still in its zone unloads the backpack's accepted witches onto free spots,
// one every 0.3 s. Its saved record counts the prisoners by kind, each from the moment she leaves
// the backpack; guards take them out.
class Cage : public engine::Component, public IPlayerEnviroment {
public:
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kDoorSeconds = 0.3f;
    static constexpr float kDoorReach = 5.0f;
    static constexpr float kNoticeHeight = 4.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    int CageID = 0;
    std::vector<ResourceType> targetResourcesTypes;
    glm::vec3 openedDoorRotation{0.0f, 90.0f, 0.0f};
    BarEventZone* eventZone = nullptr;
    CapacityBar* capacityBar = nullptr;
    HorizontalGrid* horizontalGrid = nullptr;
    engine::Node* doorTransform = nullptr;
    engine::Node* GuardPoint = nullptr;

    engine::Hook<ResourceType> OnLoadedWitcherAction;
    engine::Hook<PlayerCage&> OnLoadedCageAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool IsLoaded() const override { return isLoaded; }
    void SetIsLoaded(bool loaded) override { isLoaded = loaded; }
    ::Zone* ParentZone() const override { return parentZone; }
    void SetParentZone(::Zone* zone) override { parentZone = zone; }
    void Init() override;
    void Load() override;

    // The first caged witch, in pair order, that no guard has claimed; null when none.
    WitchInHub* GetWitchForGuard() const;
    // The saved record loses one prisoner of her kind. Her guard calls it at the very moment it
    // reserves its pillar, whose record then counts her, so no save holds her twice.
    void ReleasePrisoner(WitchInHub& witch);
    // Her spot is freed, her pair removed, the bar drops and the move is announced. The record is
    // not touched: ReleasePrisoner did that already.
    void RemovePrisonData(WitchInHub& witch);
    // Parks her and clears her guard; spot and record are left alone.
    void RemovePrison(WitchInHub& witch);
    void OpenCage(bool open);

    PlayerCage* PlayerCageData() const { return playerCageData; }
    // Spot and witch standing on it, in insertion order (a new pair may take a removed one's place).
    const std::vector<std::pair<GridPoint*, WitchInHub*>>& WitchPairs() const { return witchPairs; }
    bool IsCageOpenned() const { return isCageOpenned; }
    bool IsDropping() const { return static_cast<bool>(dropRoutine); }

private:
    void DropWitcher();
    engine::Routine DropRoutine();
    bool JoystickMoving() const;
    // Sends one unloaded witch from the backpack to her reserved spot.
    void FlyIn(ResourceType kind, GridPoint& point, HeroBackpack& backpack);
    void Land(ResourceType kind, GridPoint& point);
    // False when no hub witch of that kind can be shown (the spot stays free).
    bool AddPrison(ResourceType kind, GridPoint& point);
    void UpdateBar();
    void ShowNotice(const char* text);

    bool isLoaded = false;
    ::Zone* parentZone = nullptr;
    PlayerCage* playerCageData = nullptr;
    std::vector<std::pair<GridPoint*, WitchInHub*>> witchPairs;
    engine::RoutineHandle dropRoutine;
    bool isMovedWitcher = false;
    bool isCageOpenned = false;
};
