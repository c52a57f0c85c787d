/*
 * Measures a hub cage whose witches are repeatedly displaced and have to return to their spots.
 * The scene is wired by hand: a witch builder is registered in the storage, the cage gets its grid
 * and door, and the player's record is filled before the cage loads from it. One frame lambda then
 * displaces witches, steps the scene and counts door openings, first as warm-up, next over a fixed
 * counted run and last under the timer.
 */
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/DependencyContainer.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "hub/Cage.h"
#include "hub/HorizontalGrid.h"
#include "hub/HubWitchersController.h"
#include "hub/WitchInHub.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchesStorage.h"

#include "support/AllocationCounter.h"

namespace {

// Serves as the builder that turns an empty node into a hub witch. The witch keeps a pointer to
// the registry, so the registry must outlive the node.
void BuildHubWitch(engine::Node& node, ResourceType kind, DependencyContainer& registry) {
    auto& agent = node.AddComponent<engine::NavAgent>();
    agent.radius = 0.4f;
    agent.speed = 3.0f;
    auto& animator = node.AddComponent<engine::Animator>();
    WitchAnimationController::DeclareParameters(animator);
    auto& animation = node.AddComponent<WitchAnimationController>();
    animation.animator = &animator;
    auto& witch = node.AddComponent<WitchInHub>();
    witch.DependencyContainerSO = &registry;
    witch.ResourceType = kind;
    witch.agent = &agent;
    witch.WitchAnimationController = &animation;
}

// A full cage of twelve witches; every two seconds a third of them is pushed off her spot and walks back,
// which swings the door open and shut.
void BM_FullCageWitchesWalkingBack(benchmark::State& state) {
    constexpr int kSpots = 12;
    engine::Scene scene;
    engine::NavigationWorld navigation(scene);
    engine::NavAreaGeometry geometry;
    geometry.AddFloorRectangle(-20, -20, 20, 20);
    navigation.BuildArea("hub", geometry);

    DependencyContainer registry;
    PlayerStorage playerStorage;
    playerStorage.ConcretePlayerData.emplace();
    WitchesStorage witchesStorage;
    // The lambda holds registry by reference and is stored for later calls, so it must not be used
    // once registry is gone.
    witchesStorage.witchsInHub.push_back({ResourceType::Witch_Deer, [&registry](engine::Node& node) {
                                              BuildHubWitch(node, ResourceType::Witch_Deer, registry);
                                          }});
    Cage* cage = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        auto& pool = root.CreateChild("HubWitches").AddComponent<HubWitchersController>();
        pool.dependencyContainerSO = &registry;
        pool.witchesStorageSO = &witchesStorage;
        auto& locations = root.CreateChild("Locations").AddComponent<LocationController>();
        locations.dependencyContainerSO = &registry;
        locations.playerStorageSO = &playerStorage;
        engine::Node& cageNode = root.CreateChild("Cage");
        auto& grid = cageNode.AddComponent<HorizontalGrid>();
        for (int i = 0; i < kSpots; ++i) {
            engine::Node& spot = cageNode.CreateChild("Spot" + std::to_string(i));
            // Two rows of six: x goes from -6 to 4 in steps of 2, z is 2 for the first row and 4
            // for the second. Spot 7, for example, has i % 6 = 1 and lies at (-4, 0, 4).
            spot.SetLocalPosition({-6.0f + 2.0f * static_cast<float>(i % 6), 0.0f, i < 6 ? 2.0f : 4.0f});
            grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
        }
        cage = &cageNode.AddComponent<Cage>();
        cage->dependencyContainerSO = &registry;
        cage->playerStorageSO = &playerStorage;
        cage->horizontalGrid = &grid;
        cage->doorTransform = &cageNode.CreateChild("Door");
    });
    // The record is filled before Load is called, with one prisoner for each grid spot.
    PlayerCage& record = playerStorage.ConcretePlayerData->PlayerWorld.GetCageData(cage->CageID);
    for (int i = 0; i < kSpots; ++i)
        record.AddPrisoner(ResourceType::Witch_Deer);
    cage->Load();

    std::uint64_t frameIndex = 0;
    int doorSwings = 0;
    bool wasOpen = false;
    const auto frame = [&] {
        if (frameIndex % 120 == 0) {
            const auto& pairs = cage->WitchPairs();
            // Division comes before the remainder, so the starting index steps 0, 1, 2 and round
            // again every 120 frames. At frame 240 it is 2, and with twelve pairs the witches 2,
            // 5, 8 and 11 are moved.
            for (std::size_t i = frameIndex / 120 % 3; i < pairs.size(); i += 3) {
                engine::Node& witch = pairs[i].second->GetNode();
                // The offset is taken from her own spot, not from where she stands, so a witch who
                // is still walking is not pushed further and further away.
                witch.SetPosition(pairs[i].first->PointTransform->Position() + glm::vec3(0.0f, 0.0f, -3.0f));
            }
        }
        ++frameIndex;
        scene.Step(engine::Clock::kFixedStep);
        // Only the change from shut to open counts, so a door that stays open over many frames
        // adds one swing.
        if (cage->IsCageOpenned() && !wasOpen) ++doorSwings;
        wasOpen = cage->IsCageOpenned();
    };
    // Covers the pushes at frames 0, 120 and 240, so each third of the witches has walked back at
    // least part of the way before counting starts.
    for (int i = 0; i < 300; ++i)
        frame();  // warm up

    // Allocations over a fixed run, outside the timing loop (the framework allocates in there).
    constexpr int kCountedFrames = 600;
    const std::uint64_t before = bench::AllocationCount();
    const int swingsBefore = doorSwings;
    for (int i = 0; i < kCountedFrames; ++i)
        frame();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
    // Taken before the timed loop, so the figure covers the same 600 frames as the allocations and
    // does not grow with the iteration count. Those are frames 300 to 899, with pushes at 360,
    // 480, 600, 720 and 840.
    const int countedSwings = doorSwings - swingsBefore;
    for (auto _ : state)
        frame();
    state.counters["witches"] = static_cast<double>(cage->WitchPairs().size());
    state.counters["door swings/600 frames"] = countedSwings;
    state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_FullCageWitchesWalkingBack);

}  // namespace
