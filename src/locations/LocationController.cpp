/*
 * Keeps the level copy in the scene matched to the world in the player's record. LoadLevel runs
 * when a player is loaded, and again from GetCurrencyLevel when the record names another world: it
 * destroys the old copy, instantiates the template and hands the floor to the navigation world.
 * Cages and pillars register here too, each listed once, as pointers that this class does not own.
 */
#include "locations/LocationController.h"

#include <algorithm>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"
#include "persistence/PlayerStorage.h"
#include "witches/WitchesController.h"

namespace {

std::string WorldName(WorldType world) {
    return std::string(WorldTypeName(world));
}

}  // namespace

// Makes the controller reachable through the container, which is how the travel point finds it.
void LocationController::Awake() {
    dependencyContainerSO->LocationController = this;
}

void LocationController::OnEnable() {
    GameManager::PlayerLoadedAction.Add(this, &LocationController::LoadLevel);
}

void LocationController::OnDisable() {
    GameManager::PlayerLoadedAction.Remove(this, &LocationController::LoadLevel);
}

// Leaves world untouched on failure, so callers test the result before they use the value.
bool LocationController::SavedWorld(WorldType& world) const {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return false;
    world = playerStorageSO->ConcretePlayerData->PlayerWorld.PlayerLevel.WorldType;
    return true;
}

void LocationController::LoadLevel() {
    WorldType world = WorldType::Tutorial;
    if (!SavedWorld(world)) {
        engine::Log::Warning("No level loaded: no player record is present");
        return;
    }
    if (currencyLevel != nullptr) {
        // The copy already is the right world, so it stays in the scene with its present state.
        if (currencyLevel->WorldType == world) return;
        GetScene().Destroy(currencyLevel->GetNode());
        // Cleared at once, so that the early returns below leave null and not a pointer to a
        // destroyed level.
        currencyLevel = nullptr;
    }
    const LevelStorage::LevelTemplate* entry =
        levelStorageSO != nullptr ? levelStorageSO->GetLevelByType(world) : nullptr;
    if (entry == nullptr) {
        engine::Log::Error("No level template for " + WorldName(world));
        return;
    }
    engine::Node& copy = GetScene().Instantiate(entry->build, container, "Level");
    currencyLevel = copy.GetComponent<Level>();
    if (currencyLevel == nullptr) {
        engine::Log::Error("The level template for " + WorldName(world) + " builds no level");
        // Without a Level component nothing would keep track of this copy, so it must not stay in
        // the scene.
        GetScene().Destroy(copy);
        return;
    }
    BuildNavigation(*currencyLevel);
}

// Problems here are only logged: the level stays in the scene even when no navigation mesh was
// built for it.
void LocationController::BuildNavigation(const Level& level) {
    engine::NavigationWorld* navigation = engine::NavigationWorld::Of(GetScene());
    if (navigation == nullptr) {
        engine::Log::Warning("The level has no navigation: the scene has no navigation world");
        return;
    }
    if (!navigation->BuildArea(kNavigationArea, level.WorldNavigationGeometry()))
        engine::Log::Error("No navigation mesh could be built for " + WorldName(level.WorldType));
}

Level* LocationController::GetCurrencyLevel() {
    WorldType world = WorldType::Tutorial;
    // Without a record there is no world to compare with, so the present copy, or null, is
    // returned as it is.
    if (!SavedWorld(world)) return currencyLevel;
    if (currencyLevel == nullptr || currencyLevel->WorldType != world) {
        LoadLevel();
        // LoadLevel puts no witches into the level itself, so they are created here after the
        // reload.
        if (dependencyContainerSO->WitchesController != nullptr)
            dependencyContainerSO->WitchesController->CreateBaseWitches();
    }
    return currencyLevel;
}

void LocationController::AddLocationCage(Cage& cage) {
    if (std::find(locationCages.begin(), locationCages.end(), &cage) == locationCages.end())
        locationCages.push_back(&cage);
}

void LocationController::AddLocationPillar(BurningPillar& pillar) {
    if (std::find(locationPillars.begin(), locationPillars.end(), &pillar) == locationPillars.end())
        locationPillars.push_back(&pillar);
}
