/*
 * Measures scene steps of a hub at rest, with crowds, guards and tied witches present but no
 * burning started by the benchmark. Small builder functions supply visitors and witches to the
 * pools, while pillars, crowds and guards are wired directly in the scene. The fire records are
 * configured next, then each pillar is loaded, followed by its guard. After the crowds have
 * settled, one frame lambda runs a fixed counted stretch and then the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "content/GameAssets.h"
#include "engine/anim/Animator.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "hub/BurningPillar.h"
#include "hub/GridPoint.h"
#include "hub/GuardAnimationController.h"
#include "hub/GuardMinion.h"
#include "hub/HorizontalGrid.h"
#include "hub/HubWitchersController.h"
#include "hub/Visitor.h"
#include "hub/VisitorAnimations.h"
#include "hub/VisitorsController.h"
#include "hub/VisitorsPoolController.h"
#include "hub/WitchInHub.h"
#include "hub/Zone.h"
#include "locations/LocationController.h"
#include "support/AllocationCounter.h"
#include "witches/WitchAnimationController.h"

namespace {

constexpr int kPillars = 6;
// Spots per pillar; the visitor count curve set in the benchmark yields the same number, so a
// crowd fills its grid.
constexpr int kSpots = 6;

// Shares its name with the component type. A plain call finds this function, while Visitor:: still
// finds the type, because name lookup before :: ignores functions.
void Visitor(engine::Node& root, Visitor::VisitorType type) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.radius = 0.25f;
    auto& animator = root.AddComponent<engine::Animator>();
    VisitorAnimations::DeclareParameters(animator);
    auto& animations = root.AddComponent<VisitorAnimations>();
    animations.visitorAnimator = &animator;
    // The leading :: is needed: without it the name would mean the enclosing function.
    auto& visitor = root.AddComponent<::Visitor>();
    visitor.Type = type;
    visitor.agent = &agent;
    visitor.visitorAnimations = &animations;
    visitor.meshRenderers.push_back(&root.CreateChild("Body").AddComponent<engine::MeshRenderer>());
}

// Builds the one kind of witch this scene uses. The kind is fixed here and has to agree with the
// kind under which the builder is registered and with the one written into the fire records.
void HubWitch(engine::Node& root, DependencyContainer& registry) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.radius = 0.25f;
    auto& animator = root.AddComponent<engine::Animator>();
    WitchAnimationController::DeclareParameters(animator);
    auto& animation = root.AddComponent<WitchAnimationController>();
    animation.animator = &animator;
    auto& witch = root.AddComponent<WitchInHub>();
    witch.DependencyContainerSO = &registry;
    witch.ResourceType = ResourceType::Witch_Deer;
    witch.agent = &agent;
    witch.WitchAnimationController = &animation;
}

// Six loaded pillars in a row, each with its guard waiting beside it and a crowd of six watching:
// the hub between two burnings. Guards, visitors and tied witches run their late updates.
void BM_HubPillarsWatching(benchmark::State& state) {
    engine::Clock clock;
    GameAssets assets(std::make_unique<engine::PrefStore>(), clock);
    DependencyContainer& registry = assets.dependencyContainer;
    assets.playerStorage.ConcretePlayerData.emplace();
    // Both keys hold 6, so the curve is flat and the crowd size does not depend on where between 1
    // and 50 it is read.
    assets.gameStorage.gameParameters.Balance.visitorsCountCurve = engine::Curve::Linear({{1, 6}, {50, 6}});
    // Replaces the whole list from the assets, leaving this builder as the only hub witch. It
    // captures registry by reference, which lives in assets and so lasts as long as the storage
    // does.
    assets.witchesStorage.witchsInHub = {
        {ResourceType::Witch_Deer, [&registry](engine::Node& root) { HubWitch(root, registry); }}};
    engine::Scene scene;
    engine::NavigationWorld navigation(scene);
    engine::NavAreaGeometry floor;
    floor.AddFloorRectangle(-40, -30, 40, 30);
    navigation.BuildArea("Hub", floor);

    std::vector<BurningPillar*> pillars;
    std::vector<GuardMinion*> guards;
    scene.Instantiate([&](engine::Node& root) {
        root.CreateChild("Locations").AddComponent<LocationController>().dependencyContainerSO = &registry;
        auto& witches = root.CreateChild("HubWitches").AddComponent<HubWitchersController>();
        witches.dependencyContainerSO = &registry;
        witches.witchesStorageSO = &assets.witchesStorage;
        auto& pool = root.CreateChild("Visitors").AddComponent<VisitorsPoolController>();
        pool.dependencyContainerSO = &registry;
        pool.visitorTemplates = {
            {Visitor::VisitorType::Man, [](engine::Node& n) { Visitor(n, Visitor::VisitorType::Man); }},
            {Visitor::VisitorType::Woman, [](engine::Node& n) { Visitor(n, Visitor::VisitorType::Woman); }}};
        for (int i = 0; i < kPillars; ++i) {
            // Pillars stand 12 apart at x = -30, -18, -6, 6, 18 and 30, inside the floor's -40 to
            // 40.
            const glm::vec3 at(-30.0f + 12.0f * static_cast<float>(i), 0.0f, 0.0f);
            engine::Node& zoneNode = root.CreateChild("Zone");
            // Switched off before Zone is added, so the component is created on an inactive node.
            // Pillar and guard still reach it through the pointer given to SetParentZone.
            zoneNode.SetActive(false);
            auto& zone = zoneNode.AddComponent<Zone>();
            // The same index selects the fire record below, so zone i and record i belong
            // together.
            zone.ID = i;
            engine::Node& node = root.CreateChild("Pillar");
            node.SetPosition(at);
            engine::Node& guardPoint = node.CreateChild("GuardPoint");
            guardPoint.SetLocalPosition({0.0f, 0.0f, -2.0f});
            engine::Node& crowdNode = node.CreateChild("Crowd");
            auto& grid = crowdNode.AddComponent<HorizontalGrid>();
            for (int s = 0; s < kSpots; ++s) {
                engine::Node& spot = crowdNode.CreateChild("Spot");
                // The spots form a line beside the pillar, from z = -8 to -8 + 3.2 * 5 = 8. For
                // the last pillar they lie at x = 34, still on the floor.
                spot.SetLocalPosition({4.0f, 0.0f, -8.0f + 3.2f * static_cast<float>(s)});
                grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
            }
            auto& crowd = crowdNode.AddComponent<VisitorsController>();
            crowd.dependencyContainerSO = &registry;
            crowd.horizontalGrid = &grid;
            auto& pillar = node.AddComponent<BurningPillar>();
            pillar.dependencyContainerSO = &registry;
            pillar.playerStorageSO = &assets.playerStorage;
            pillar.gameStorageSO = &assets.gameStorage;
            pillar.GuardMinionPoint = &guardPoint;
            pillar.visitorsController = &crowd;
            pillar.SetParentZone(&zone);
            pillars.push_back(&pillar);

            engine::Node& guardNode = root.CreateChild("Guard");
            // Position is read in world space, so the pillar must already have been placed. For
            // pillar 0 the guard starts at (-30, 0, -2), already at his post.
            guardNode.SetPosition(guardPoint.Position());
            auto& agent = guardNode.AddComponent<engine::NavAgent>();
            auto& animator = guardNode.AddComponent<engine::Animator>();
            GuardAnimationController::DeclareParameters(animator);
            auto& animation = guardNode.AddComponent<GuardAnimationController>();
            animation.Animator = &animator;
            auto& guard = guardNode.AddComponent<GuardMinion>();
            guard.dependencyContainerSO = &registry;
            guard.agent = &agent;
            guard.guardAnimationController = &animation;
            guard.ParentBurningPillar = &pillar;
            guard.SetParentZone(&zone);
            guards.push_back(&guard);
        }
    });
    registry.InGame = true;
    for (int i = 0; i < kPillars; ++i) {
        // The record is configured before the pillar and its guard load, so that both find a witch
        // of the registered kind in it.
        assets.playerStorage.ConcretePlayerData->PlayerWorld.GetFireData(i).Config(true,
                                                                                   ResourceType::Witch_Deer);
        pillars[static_cast<std::size_t>(i)]->Load();
        guards[static_cast<std::size_t>(i)]->Load();
    }
    const auto frame = [&] { scene.Step(engine::Clock::kFixedStep); };
    for (int i = 0; i < 300; ++i)
        frame();  // the crowds walk in and settle

    // A fixed frame count keeps the allocation figure independent of how many iterations the
    // framework chooses.
    constexpr int kCountedFrames = 600;
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        frame();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
    for (auto _ : state)
        frame();
    state.counters["pillars"] = kPillars;
    // Read before DestroyAll, while the crowds still exist.
    state.counters["visitors"] = registry.VisitorsPoolController->ActiveCount();
    state.counters["allocs/frame"] = perFrame;
    // Locals are destroyed in reverse order, so navigation would go before scene. Emptying the
    // scene here takes the agents down while the navigation world, the registry and the assets are
    // still alive.
    scene.DestroyAll();
}
BENCHMARK(BM_HubPillarsWatching);

}  // namespace
