#pragma once

#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class DependencyContainer;
class PlayerStorage;
class Witch;
class WitchesStorage;

// Spawns and tracks the witches of the current hunting location: a pool per witch kind, as many
// witches as the saved record says are left, placed on the navigation mesh around this node, and
// the level-result panel once the last one has landed in the backpack.
class WitchesController : public engine::Component {
public:
    static constexpr int kPoolPerType = 5;
    static constexpr float kSpawnSampleRadius = 10.0f;
    static constexpr float kSpawnInterval = 0.1f;
    static constexpr int kAreaMask = 1;

    // Raised by each witch when it is prepared.
    static inline engine::Hook<engine::Node*, Witch*> AddWitchAction;

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    WitchesStorage* witchesStorageSO = nullptr;
    std::vector<ResourceType> poolWitcherTypes;

    // True while the location is being filled with witches.
    bool InProgressLoading = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Witches whose node is active.
    int Count() const;
    // A new list of the active witches not yet destructed.
    std::vector<Witch*> AliveWitches() const;
    // How many AliveWitches would list, without making the list.
    int AliveCount() const;
    // Active, not destructed, not fleeing and strictly closer than `_radius`. The same list object is
    // cleared and refilled on every call: use it at once.
    const std::vector<Witch*>& GetWitchsInRadius(const glm::vec3& _center, float _radius);
    Witch* GetWitchByTransform(const engine::Node* node) const;
    // A random point of the navigation mesh within the level's spawn range; zero when the sample found
    // no mesh within `radius` (callers treat zero as no point).
    glm::vec3 RandomNavmeshLocation(float radius);

    // Every witch made so far, active or parked, in creation order.
    const std::vector<Witch*>& Witches() const { return witches; }
    // The first parked witch of that kind, or a new one.
    Witch* GetFreeWitch(ResourceType type);
    bool LevelEndWaiting() const { return static_cast<bool>(levelEndRoutine); }

    void AddWitch(engine::Node* node, Witch* witch);
    void CreateBaseWitches();
    void UpdateWitcherCounter();

private:
    Witch* CreateWitch(ResourceType type);
    void CreateWitcherInLocation();
    engine::Routine LoadWitchers();
    engine::Routine WaitShowLevelEnd();
    int WitchesInFlight() const;

    std::vector<Witch*> witches;
    std::unordered_map<const engine::Node*, Witch*> witchesPairs;
    glm::vec3 randomDirection{0.0f};
    engine::NavMeshHit hit;
    glm::vec3 finalPosition{0.0f};
    engine::RoutineHandle spawnRoutine;
    engine::RoutineHandle levelEndRoutine;
    std::vector<Witch*> tempWitchsList;
    glm::vec3 spawnPoint{0.0f};
};
