#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class PickUpResource;
class ResourcesStorage;

// The pool of pickups lying in the hub, ten of each resource type from the start (coins: as many
// as `coinPickUps`), growing only when more of one type lie on the ground at once. A burning pillar
// asks for a coin pickup where each of its flying coins lands.
//
// Until the hero collects them, pickups are not in the inventory; nor are resources a payer has sent
// flying towards the ground where they will become pickups. A save counts both (CountUncollected), so
// a payer tells the pool about such flights: AddResourcesInFlight when a flight starts, and
// LandResourcesInFlight right before it raises CreatePickUpAction on landing.
class PickUpsPoolController : public engine::Component {
public:
    static constexpr int kInitialPickUpsPerType = 10;

    // Position, Euler angles, kind, what the pickup is worth.
    static inline engine::Hook<glm::vec3, glm::vec3, ResourceType, int> CreatePickUpAction;

    DependencyContainer* dependencyContainerSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    // Coin pickups made at load; a busy hub has a few dozen on the ground and landing.
    int coinPickUps = kInitialPickUpsPerType;

    // Every pickup ever made, all types, in creation order.
    const std::vector<PickUpResource*>& PickUpResourcesPool() const { return pickUpResourcesPool; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CreatePickUp(glm::vec3 position, glm::vec3 rotation, ResourceType type, int rewardCount);
    // The first parked pickup of the type, or a new one (null when the catalogue cannot make it).
    PickUpResource* GetFreePickUp(ResourceType type);

    void AddResourcesInFlight(ResourceType type, int count);
    void LandResourcesInFlight(ResourceType type, int count);
    int ResourcesInFlight(ResourceType type) const;
    // What the pickups of the type on the ground are worth, with what is still flying towards the
    // ground to become pickups: gained by the player, not yet collected.
    int CountUncollected(ResourceType type) const;

private:
    static constexpr int kResourceTypeCount = 6;

    PickUpResource* CreatePickUpResource(ResourceType type);
    // The slot of the type in the flight counts; null (logged) for a value that is not a type.
    int* FlightCount(ResourceType type, const char* caller);

    std::vector<PickUpResource*> pickUpResourcesPool;
    std::array<int, kResourceTypeCount> resourcesInFlight{};
};
