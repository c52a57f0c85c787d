#pragma once

#include <vector>

#include "core/PlayerPropertyType.h"
#include "core/ResourceType.h"
#include "engine/scene/Component.h"

class BackpackPoint;
class DependencyContainer;
class GameStorage;
class PlayerStorage;
class ResourcesStorage;

// The picture of what the hero carries: after every change it is rebuilt from the inventory, one body
// per carried unit on fixed slots, up to the capacity. Witches still flying in hold a reserved slot.
class HeroBackpack : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    int backpackSize = 3;
    // From the bottom of the stack (index 0) to the top.
    std::vector<BackpackPoint*> backpackPoints;

    int CountInProgress() const { return countInProgress; }
    // Slots holding a body plus the reserved ones.
    int Count() const;
    bool IsFull() const { return Count() >= backpackSize; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ReserveResourceSlot();
    void AddResource(ResourceType type);
    void DropResource(ResourceType type);
    // The top of the stack: the highest slot above the first that holds a body, else the first.
    BackpackPoint* GetUpPoint() const;
    // The first slot without a body; null when all are taken.
    BackpackPoint* GetFreePoint() const;
    void UpdateBackpack();
    void LoadBacpackSize(PlayerPropertyType type);

private:
    int ShownBodies() const;
    void RaiseCheckHomeButton();

    int countInProgress = 0;
    bool reportedMissingSlots = false;
};
