#pragma once

#include <string_view>
#include <vector>

#include "core/WorldType.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class BurningPillar;
class Cage;
class DependencyContainer;
class Level;
class LevelStorage;
class PlayerStorage;

// Keeps the one copy of the saved world's level in the scene (under `container`) and the lists of
// hub cages and pillars that have loaded. The copy is replaced only when the saved world differs
// from it, which happens on the next travel after a location was cleared.
class LocationController : public engine::Component {
public:
    // The navigation area of the level copy; a new copy replaces it in place.
    static constexpr std::string_view kNavigationArea = "Location";

    DependencyContainer* dependencyContainerSO = nullptr;
    LevelStorage* levelStorageSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    engine::Node* container = nullptr;
    engine::Node* hubSpawnPosition = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Puts the record's current world into the scene unless the copy already is that world.
    void LoadLevel();
    // The level copy, reloaded (and refilled with witches) first when the saved world has changed.
    // Null only when the catalogue has no template for the saved world.
    Level* GetCurrencyLevel();

    void AddLocationCage(Cage& cage);
    void AddLocationPillar(BurningPillar& pillar);

    Level* CurrencyLevel() const { return currencyLevel; }
    engine::Node* HubSpawnPosition() const { return hubSpawnPosition; }
    const std::vector<Cage*>& LocationCages() const { return locationCages; }
    const std::vector<BurningPillar*>& LocationPillars() const { return locationPillars; }

private:
    // The saved world; false (logged by the caller) while no record is loaded.
    bool SavedWorld(WorldType& world) const;
    void BuildNavigation(const Level& level);

    Level* currencyLevel = nullptr;
    std::vector<Cage*> locationCages;
    std::vector<BurningPillar*> locationPillars;
};
