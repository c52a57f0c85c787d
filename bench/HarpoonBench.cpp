#include <benchmark/benchmark.h>

#include <cstdint>

#include "content/GameStorageContent.h"
#include "content/HeroTemplate.h"
#include "content/ResourceContent.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "hero/Harpoon.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "resources/ResourcesStorage.h"
#include "support/AllocationCounter.h"

namespace {

// The authored hero at the top rope level (the longest rope), with the resource pools, on a new record.
struct ShotScene {
    DependencyContainer registry;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    ResourcesStorage resources;
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    PlayerController* hero = nullptr;
    Harpoon* harpoon = nullptr;

    ShotScene() {
        playerStorage.gameStorageSO = &gameStorage;
        playerStorage.dependencyContainerSO = &registry;
        GameStorageContent::Fill(gameStorage, playerStorage);
        ResourceContent::Fill(resources);
        playerStorage.ConcretePlayerData.emplace();
        playerStorage.ConcretePlayerData->PlayerPropertiesValues.UpgradeProperty(
            PlayerPropertyType::RopeDistance, 9);
        scene.Instantiate([&](engine::Node& root) {
            root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>().resourcesStorageSO =
                &resources;
            auto& bodies = root.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &resources;
            hero = &HeroTemplate::Build(root.CreateChild("Hero"), registry, gameStorage, playerStorage,
                                        &resources);
        });
        harpoon = hero->Harpoon();
        harpoon->LoadData();
        registry.InGame = true;
        hero->PrepareToLevel();
        scene.Step(engine::Clock::kFixedStep);
    }

    // One frame; a new shot starts whenever the last one has ended. Returns whether the frame
    // started a shot.
    bool Frame() {
        const bool starts = !harpoon->IsPlaying();
        if (starts) harpoon->RopeShoot();
        scene.Step(engine::Clock::kFixedStep);
        return starts;
    }
};

// One rebuild of the longest rope with its drawing and the camera zoom request.
void BM_HarpoonRopeRebuild(benchmark::State& state) {
    ShotScene s;
    s.harpoon->ropeLenght = s.harpoon->ShootDistance;
    s.harpoon->CalculateRopeLines();
    const std::uint64_t before = bench::AllocationCount();
    long long rebuilds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.harpoon->CalculateRopeLines().data());
        ++rebuilds;
    }
    const std::uint64_t made = bench::AllocationCount() - before;
    state.counters["points"] = static_cast<double>(s.harpoon->RopePoints().size());
    state.counters["allocs/rebuild"] = rebuilds > 0 ? static_cast<double>(made) / rebuilds : 0.0;
}
BENCHMARK(BM_HarpoonRopeRebuild);

// Frames of shots fired back to back: flight (a rebuild per frame), alignment and return. Frames
// that start a shot are counted apart: a shot's start makes its tween callbacks and return routine.
void BM_HarpoonShotFrame(benchmark::State& state) {
    ShotScene s;
    for (int i = 0; i < 600; ++i)
        s.Frame();  // pools and buffers reach their steady size

    std::uint64_t inShots = 0;
    std::uint64_t atStarts = 0;
    long long frames = 0;
    long long shots = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        const bool started = s.Frame();
        const std::uint64_t made = bench::AllocationCount() - before;
        if (started) {
            atStarts += made;
            ++shots;
        } else {
            inShots += made;
            ++frames;
        }
    }
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(inShots) / frames : 0.0;
    state.counters["allocs/shot start"] = shots > 0 ? static_cast<double>(atStarts) / shots : 0.0;
    state.counters["frames/shot"] = shots > 0 ? static_cast<double>(frames + shots) / shots : 0.0;
}
BENCHMARK(BM_HarpoonShotFrame);

}  // namespace
