#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "hub/WorldBarFacing.h"

namespace engine {
class Node;
class UIRect;
}  // namespace engine
class CapacityBarPlace;
class DependencyContainer;

// A row of slots floating over a cage: one per spot, the first ones coloured for the taken spots.
// Turns its pitch and roll towards the camera.
class CapacityBar : public engine::Component {
public:
    static constexpr int kInitialPlaces = 4;

    DependencyContainer* dependencyContainerSO = nullptr;
    engine::Template capacityBarPlaceTemplate;
    engine::UIRect* contentContainer = nullptr;

    void Awake() override;
    void LateUpdate() override;

    void Prepare();
    void Set(int value, int maxValue);
    CapacityBarPlace* GetFreeCapacityPlace();
    CapacityBarPlace* CreateNewCapacityBarPlace();

    const std::vector<CapacityBarPlace*>& Places() const { return capacityBarPlacesPool; }

private:
    engine::Node* cameraTransform = nullptr;
    WorldBarFacing facing;
    std::vector<CapacityBarPlace*> capacityBarPlacesPool;
};
