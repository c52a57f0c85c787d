#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "content/FireYardContent.h"
#include "content/GameAssets.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalController.h"
#include "locations/LocationController.h"
#include "support/AllocationCounter.h"

namespace {

// The most fire staff the balance hires (four) walking from their posts to the torch place and back
// with a torch each, in the authored yard corner: their state machines, agents and animation.
void BM_FireStaffFetchingTorches(benchmark::State& state) {
    engine::Clock clock;
    GameAssets assets(std::make_unique<engine::PrefStore>(), clock);
    DependencyContainer& registry = assets.dependencyContainer;
    assets.playerStorage.ConcretePlayerData.emplace();
    assets.playerStorage.ConcretePlayerData->PlayerPropertiesValues.UpgradeProperty(
        PlayerPropertyType::FirePerson, 5);
    engine::Scene scene;
    engine::NavigationWorld navigation(scene);
    FirePersonalController* staff = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        root.CreateChild("Locations").AddComponent<LocationController>().dependencyContainerSO = &registry;
        engine::NavAreaGeometry floor;
        floor.AddFloorRectangle(-20, -16, 12, 0);
        staff = FireYardContent::Build(root.CreateChild("Yard"), assets, floor).staff;
        navigation.BuildArea("Hub", floor);
    });
    registry.InGame = true;
    staff->LoadPersons();
    const auto frame = [&] { scene.Step(engine::Clock::kFixedStep); };
    // The walk there and back takes a few seconds. The first one warms the pools up (the torches'
    // flames show for the first time); the second, after their torches are taken away, is counted.
    constexpr int kCycleFrames = 300;
    for (int i = 0; i < kCycleFrames; ++i)
        frame();
    const auto sendForTorches = [&] {
        for (FirePersonal* person : staff->FirePersonals())
            person->TakeTorch(false);
    };
    sendForTorches();
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCycleFrames; ++i)
        frame();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCycleFrames;
    int frames = 0;
    for (auto _ : state) {
        // Round and round: every cycle the staff go back for torches.
        if (++frames % kCycleFrames == 0) sendForTorches();
        frame();
    }
    state.counters["staff"] = staff->Count();
    state.counters["allocs/frame"] = perFrame;
    scene.DestroyAll();
}
BENCHMARK(BM_FireStaffFetchingTorches);

}  // namespace
