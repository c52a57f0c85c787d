#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class WitchInHub;
class WitchesStorage;

// The pool of hub witches of every kind: caged, led by guards and tied to pillars.
class HubWitchersController : public engine::Component {
public:
    WitchesStorage* witchesStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    int poolSize = 20;
    std::vector<ResourceType> poolTypes;

    // A witch entered or left a cage or a pillar.
    static inline engine::Hook<> WitchMovementAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Busy hub witches: caged, led or burning.
    int WitchsCount() const;
    // The first parked witch of that kind, or a new one. Null only when no template of that kind
    // exists (logged).
    WitchInHub* GetFreeWitchInHub(ResourceType type);
    WitchInHub* CreateWitchInHub(ResourceType type);
    void InitPool();

    const std::vector<WitchInHub*>& WitchInHubs() const { return witchInHubs; }

private:
    std::vector<WitchInHub*> witchInHubs;
};
