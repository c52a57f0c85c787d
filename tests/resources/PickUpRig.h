#pragma once

#include <algorithm>
#include <vector>

#include <glm/vec3.hpp>

#include "content/GameStorageContent.h"
#include "content/HeroTemplate.h"
#include "content/ResourceContent.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"
#include "resources/PickUpResource.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "resources/ResourcesStack.h"
#include "resources/ResourcesStorage.h"

// A floating number as the stack raised it.
struct FloatingNumber {
    // Steps taken; during a step, the number of that step.
    int frame = 0;
    glm::vec3 position{0.0f};
    int count = 0;
    engine::Color color;
    const engine::Sprite* icon = nullptr;
    float scale = 0.0f;
};

// The hub's part of collecting in small: the authored hero with its stack, the pickup pool, the
// flying copies and the body pool from the authored catalogue, on a new player record. The hero
// starts far from the origin; tests move it by setting its position, as a walk would.
struct PickUpRig {
    static constexpr float kDt = engine::Clock::kFixedStep;
    static constexpr glm::vec3 kAway{0.0f, 0.0f, -30.0f};

    DependencyContainer registry;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    ResourcesStorage resources;
    engine::PrefStore prefs;  // in memory
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    PickUpsPoolController* pool = nullptr;
    ResourcePoolController* flights = nullptr;
    PlayerController* hero = nullptr;
    ResourcesStack* stack = nullptr;
    std::vector<FloatingNumber> numbers;
    // Steps taken; during a step, the number of that step.
    int frame = 0;

    PickUpRig() {
        playerStorage.gameStorageSO = &gameStorage;
        playerStorage.dependencyContainerSO = &registry;
        playerStorage.prefStore = &prefs;
        GameStorageContent::Fill(gameStorage, playerStorage);
        ResourceContent::Fill(resources);
        playerStorage.ConcretePlayerData = PlayerData{};
        registry.InGame = true;
        scene.Instantiate([&](engine::Node& root) {
            flights = &root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>();
            flights->resourcesStorageSO = &resources;
            auto& bodies = root.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &resources;
            pool = &root.CreateChild("PickUpsPool").AddComponent<PickUpsPoolController>();
            pool->dependencyContainerSO = &registry;
            pool->resourcesStorageSO = &resources;
            engine::Node& heroNode = root.CreateChild("Hero");
            heroNode.SetPosition(kAway);
            hero = &HeroTemplate::Build(heroNode, registry, gameStorage, playerStorage, &resources);
            stack = &heroNode.AddComponent<ResourcesStack>();
            stack->playerStorageSO = &playerStorage;
            stack->resourcesStorageSO = &resources;
            hero->resourcesStack = stack;
        });
        HitPointController::PlayHitPointAction.AddListener(
            this,
            [this](glm::vec3 at, int count, engine::Color color, const engine::Sprite* icon, float scale) {
                numbers.push_back({frame, at, count, color, icon, scale});
            });
        Step();
    }
    ~PickUpRig() { HitPointController::PlayHitPointAction.RemoveListener(this); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scene.Step(kDt);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    static void Place(glm::vec3 at, ResourceType type, int worth) {
        PickUpsPoolController::CreatePickUpAction.Raise(at, glm::vec3(0.0f), type, worth);
    }
    void HeroTo(glm::vec3 at) { hero->GetNode().SetPosition(at); }

    PlayerInventory& Inventory() { return playerStorage.ConcretePlayerData->PlayerInventory; }
    int Held(ResourceType type) { return Inventory().GetResourceCount(type); }
    // Pickups of the type lying on the ground now.
    int OnTheGround(ResourceType type) const {
        const auto& all = pool->PickUpResourcesPool();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [type](const PickUpResource* p) {
            return p->IsBusy() && p->ResourceType == type;
        }));
    }
    PickUpResource* LyingAt(glm::vec3 at) const {
        for (PickUpResource* p : pool->PickUpResourcesPool()) {
            if (p->IsBusy() && p->GetNode().Position() == at) return p;
        }
        return nullptr;
    }
};
