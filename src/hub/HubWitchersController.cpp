/*
 * Pools hub witches by resource type, so cages and pillars can reuse parked ones instead of
 * building new nodes. Awake publishes the pool through the shared registry, and the level
 * preparation event fills it. Later requests scan for a parked witch of the right type and build
 * one only when there is none.
 */
#include "hub/HubWitchersController.h"

#include <algorithm>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hub/WitchInHub.h"
#include "witches/WitchesStorage.h"

void HubWitchersController::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("HubWitchersController has no registry: cages and pillars cannot find it");
        return;
    }
    dependencyContainerSO->HubWitchersController = this;
}

void HubWitchersController::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &HubWitchersController::InitPool);
}

void HubWitchersController::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &HubWitchersController::InitPool);
}

int HubWitchersController::WitchsCount() const {
    return static_cast<int>(std::count_if(witchInHubs.begin(), witchInHubs.end(),
                                          [](const WitchInHub* w) { return w->IsBusy(); }));
}

// The witch is returned still parked: until the caller marks her busy, another request for the
// same type gets her again.
WitchInHub* HubWitchersController::GetFreeWitchInHub(ResourceType type) {
    for (WitchInHub* witch : witchInHubs) {
        if (!witch->IsBusy() && witch->ResourceType == type) return witch;
    }
    return CreateWitchInHub(type);
}

WitchInHub* HubWitchersController::CreateWitchInHub(ResourceType type) {
    const std::string kind = std::to_string(static_cast<int>(type));
    const WitchesStorage::WitchTemplate* entry =
        witchesStorageSO != nullptr ? witchesStorageSO->GetHubWitchByType(type) : nullptr;
    if (entry == nullptr || !entry->build) {
        engine::Log::Error("No hub witch template for resource type " + kind);
        return nullptr;
    }
    engine::Node& node = GetScene().Instantiate(entry->build, &GetNode(), "WitchInHub");
    WitchInHub* witch = node.GetComponent<WitchInHub>();
    if (witch == nullptr) {
        engine::Log::Error("Hub witch template of resource type " + kind + " has no WitchInHub");
        // The copy is already in the scene at this point, so it is removed before giving up.
        GetScene().Destroy(node);
        return nullptr;
    }
    if (witch->ResourceType != type) {
        // The pool finds witches by kind; a mislabelled template would make a new copy every time.
        engine::Log::Warning("Hub witch template of resource type " + kind + " says another kind; using " +
                             kind);
        witch->ResourceType = type;
    }
    witchInHubs.push_back(witch);
    // A new witch starts parked, which lets the next request for her type find her.
    witch->SetBusy(false, nullptr, nullptr);
    return witch;
}

void HubWitchersController::InitPool() {
    if (!poolTypes.empty()) {
        // Integer division drops the remainder: a poolSize of 20 over 3 types builds 6 of each, 18
        // in all. With more types than poolSize nothing is built ahead and witches are created on
        // request.
        const int perType = poolSize / static_cast<int>(poolTypes.size());
        witchInHubs.reserve(witchInHubs.size() + static_cast<std::size_t>(perType) * poolTypes.size());
        for (ResourceType type : poolTypes) {
            for (int i = 0; i < perType; ++i)
                CreateWitchInHub(type);
        }
    }
    // Raised even when no types are configured, so listeners hear of each preparation.
    WitchMovementAction.Raise();
}
