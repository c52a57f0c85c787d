#include <cstdint>

#include <benchmark/benchmark.h>

#include "content/EffectsContent.h"
#include "content/GameStorageContent.h"
#include "content/HeroTemplate.h"
#include "content/ResourceContent.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"
#include "resources/PickUpResource.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "resources/ResourcesStack.h"
#include "resources/ResourcesStorage.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kCoins = 25;
constexpr float kSpacing = 2.0f;
constexpr int kFramesPerCoin = 3;
// Walk the row, then wait for the credit and the last flights, then lay the next row.
constexpr int kCycleFrames = kCoins * kFramesPerCoin + 120;

// The authored hero with its stack, the pickup, flight and body pools and the effects, on a new
// record; the tween pools sized as the game sizes them.
struct PickUpScene {
    DependencyContainer registry;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    ResourcesStorage resources;
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    PlayerController* hero = nullptr;
    ResourcesStack* stack = nullptr;
    PickUpsPoolController* pool = nullptr;
    int cycleFrame = 0;

    PickUpScene() {
        playerStorage.gameStorageSO = &gameStorage;
        playerStorage.dependencyContainerSO = &registry;
        GameStorageContent::Fill(gameStorage, playerStorage);
        ResourceContent::Fill(resources);
        playerStorage.ConcretePlayerData.emplace();
        scene.Tweens().SetCapacity(GameManager::kTweenCapacity, GameManager::kSequenceCapacity);
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& cameraNode = root.CreateChild("MainCamera");
            cameraNode.SetPosition({0.0f, 16.0f, -12.0f});
            cameraNode.AddComponent<engine::Camera>().isMain = true;
            root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>().resourcesStorageSO =
                &resources;
            auto& bodies = root.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &resources;
            pool = &root.CreateChild("PickUpsPool").AddComponent<PickUpsPoolController>();
            pool->dependencyContainerSO = &registry;
            pool->resourcesStorageSO = &resources;
            engine::Node& heroNode = root.CreateChild("Hero");
            heroNode.SetPosition(Away());
            hero = &HeroTemplate::Build(heroNode, registry, gameStorage, playerStorage, &resources);
            stack = &heroNode.AddComponent<ResourcesStack>();
            stack->playerStorageSO = &playerStorage;
            stack->resourcesStorageSO = &resources;
            hero->resourcesStack = stack;
            EffectsContent::Build(root, registry);
        });
        registry.InGame = true;
        scene.Step(engine::Clock::kFixedStep);
    }

    static glm::vec3 Away() { return {0.0f, 0.0f, -30.0f}; }
    static glm::vec3 Spot(int i) { return {(static_cast<float>(i) - kCoins / 2) * kSpacing, 0.5f, 6.0f}; }

    void LayRow() {
        for (int i = 0; i < kCoins; ++i)
            PickUpsPoolController::CreatePickUpAction.Raise(Spot(i), glm::vec3(0.0f), ResourceType::Coin, 5);
    }
    // One frame of the cycle; answers whether it laid a row, walked onto a coin or credited the row.
    bool Frame(bool collect) {
        bool event = false;
        if (cycleFrame == 0) {
            LayRow();
            event = true;
        }
        const int coin = cycleFrame / kFramesPerCoin - 1;
        if (collect && coin >= 0 && coin < kCoins && cycleFrame % kFramesPerCoin == 0) {
            const glm::vec3 at = Spot(coin);
            hero->GetNode().SetPosition({at.x, 0.0f, at.z});
            event = true;
        } else if (collect && coin == kCoins && cycleFrame % kFramesPerCoin == 0) {
            hero->GetNode().SetPosition(Away());
        }
        const int credited = stack->CoinsCollected();
        scene.Step(engine::Clock::kFixedStep);
        event = event || stack->CoinsCollected() != credited;
        cycleFrame = collect ? (cycleFrame + 1) % kCycleFrames : cycleFrame + 1;
        return event;
    }
};

// 25 coins lying on the ground, wobbling, nobody near.
void BM_PickUpsLyingOnTheGround(benchmark::State& state) {
    PickUpScene s;
    for (int i = 0; i < 120; ++i)
        s.Frame(false);
    constexpr int kCountedFrames = 600;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        s.Frame(false);
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
    for (auto _ : state)
        s.Frame(false);
    int lying = 0;
    for (const PickUpResource* pickUp : s.pool->PickUpResourcesPool())
        lying += pickUp->IsBusy() ? 1 : 0;
    state.counters["pickups"] = lying;
    state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_PickUpsLyingOnTheGround);

// Rows of 25 coins collected one every third frame, each sending a copy to the backpack, credited
// together 0.3 s after the last. Frames that lay a row, touch a coin or credit the row start routines
// (the arming, the flight, the restarted delivery, the floating number) and are counted apart from the
// frames between them.
void BM_PickUpsCollected(benchmark::State& state) {
    PickUpScene s;
    for (int i = 0; i < 3 * kCycleFrames; ++i)
        s.Frame(true);  // pools and buffers reach their steady size

    std::uint64_t between = 0;
    std::uint64_t atEvents = 0;
    long long quietFrames = 0;
    long long events = 0;
    const int coinsBefore = s.stack->CoinsCollected();
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        const bool event = s.Frame(true);
        const std::uint64_t made = bench::AllocationCount() - before;
        if (event) {
            atEvents += made;
            ++events;
        } else {
            between += made;
            ++quietFrames;
        }
    }
    state.counters["allocs/frame"] = quietFrames > 0 ? static_cast<double>(between) / quietFrames : 0.0;
    state.counters["allocs/event"] = events > 0 ? static_cast<double>(atEvents) / events : 0.0;
    state.counters["coins credited"] = s.stack->CoinsCollected() - coinsBefore;
}
BENCHMARK(BM_PickUpsCollected);

}  // namespace
