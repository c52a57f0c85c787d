#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class ResourceBody;
class ResourcesStorage;

// Every body model the backpack shows, made from the catalogue's body templates; only grows.
class ResourcesBodyPool : public engine::Component {
public:
    static constexpr int kInitialBodiesPerType = 5;

    DependencyContainer* dependencyContainerSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;

    const std::vector<ResourceBody*>& ResourceBodies() const { return resourceBodies; }

    void Awake() override;
    // The first idle body of the type, or a new one (null only when the catalogue cannot make it).
    ResourceBody* GetFreeBody(ResourceType type);
    ResourceBody* CreateResourceBody(ResourceType type);

private:
    std::vector<ResourceBody*> resourceBodies;
};
