#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include <epoxy/gl.h>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "hero/PlayerController.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalController.h"
#include "hub/HubWitchersController.h"
#include "hub/VisitorsPoolController.h"
#include "locations/LocationController.h"
#include "persistence/PlayerDataDocument.h"
#include "persistence/SaveChecksum.h"
#include "resources/PickUpResource.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourceMover.h"
#include "resources/ResourcePoolController.h"
#include "support/AllocationCounter.h"
#include "support/ColdCache.h"
#include "support/OffscreenGl.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;
constexpr int kZones = 4;
constexpr int kCaged[kZones] = {8, 8, 8, 6};  // 30 witches
constexpr ResourceType kKinds[kZones] = {ResourceType::Witch_Deer, ResourceType::Witch_Demon,
                                         ResourceType::Witch_Wizard, ResourceType::Witch_Wolf};
// Pillars of this level draw a full crowd of eight.
constexpr int kPillarLevel = 6;
// The fire staff level that hires four.
constexpr int kStaffLevel = 5;
constexpr int kCoinsOnTheGround = 25;
constexpr int kFlights = 100;
constexpr glm::vec3 kFlightStart{-6.0f, 1.0f, -12.0f};
// Coins the bench lays down itself lie in a five by five patch there, away from the hero.
constexpr glm::vec3 kCoinPatch{-6.0f, 0.5f, -12.0f};
constexpr float kCoinSpacing = 1.5f;
// The portrait canvas the UI is laid out for, drawn at its own size.
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

void Run(GameSession& session, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        session.Step(kDt, kDt);
}

// A saved player whose hub is complete: every zone bought, 30 witches in the four cages and four
// pillars waiting for their guards; with `staff`, the most fire staff the balance hires.
std::string BusyHubDocument(bool staff) {
    PlayerData data;
    if (staff) data.PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::FirePerson, kStaffLevel);
    PlayerWorld& world = data.PlayerWorld;
    world.PlayerLevel.WorldType = WorldType::Level_01;
    world.PlayerLevel.WorldLevel = 2;
    world.PlayerLevel.RemainingWitches = 5;
    world.SetCompletedTeleportToWitches();
    for (int id = 0; id < kZones; ++id) {
        world.GetZoneData(id, ZoneType::Cage).Config(0, true);
        world.GetZoneData(id, ZoneType::Fire).Config(0, true);
        PlayerCage& cage = world.GetCageData(id);
        for (int i = 0; i < kCaged[id]; ++i)
            cage.AddPrisoner(kKinds[id]);
        world.GetFireData(id).Level = kPillarLevel;
    }
    return PlayerDataDocument::Write(data);
}

struct BusyHub {
    GameSession session{Options()};
    bool staff = false;
    // What the last Play found before topping the hub up: coins lying and resource flights.
    int coinsLying = 0;
    int flightsInTheAir = 0;
    // Found once, so that the measured frames do not search the scene.
    const ResourcePoolController* flights = nullptr;
    const FirePersonalController* staffController = nullptr;

    static GameSession::Options Options() {
        GameSession::Options options;
        options.inMemoryPrefs = true;
        return options;
    }

    explicit BusyHub(bool withStaff) : staff(withStaff) {
        GameAssets& assets = session.Assets();
        // The store as a player's holds it after any save: the document and its check.
        const std::string document = BusyHubDocument(staff);
        assets.Prefs().Set(assets.playerStorage.saveKeyString, document);
        assets.Prefs().Set(assets.playerStorage.CheckKey(), SaveChecksum::Describe(document));
        Run(session, 3.0);  // start-up; the guards set out
        engine::Node& root = assets.dependencyContainer.PlayerController->GetNode().GetScene().Root();
        flights = root.GetComponentInChildren<ResourcePoolController>();
        staffController = root.GetComponentInChildren<FirePersonalController>();
    }

    const LocationController& Locations() { return *session.Assets().dependencyContainer.LocationController; }

    // Lights every pillar whose witch has arrived, so the guards keep walking errands, and has the
    // hero collect the coins as they land, as a player walking round would.
    // With staff they light the pillars; 25 coins are kept on the ground (laid down by the bench
    // until the burnings bring more, the hero collecting any beyond), and a hundred resource
    // flights are kept in the air between the yard and the hero.
    void Play() {
        DependencyContainer& registry = session.Assets().dependencyContainer;
        engine::Node& hero = registry.PlayerController->GetNode();
        if (!staff) {
            for (BurningPillar* pillar : Locations().LocationPillars()) {
                if (pillar->CanFire()) pillar->PlayBurning(true, false);
            }
        }
        int lying = 0;
        int onTheGround = 0;  // lying, or placed this frame and armed from the next
        for (PickUpResource* pickUp : registry.PickUpsPoolController->PickUpResourcesPool()) {
            lying += pickUp->IsBusy() && pickUp->canPickUp ? 1 : 0;
            onTheGround += pickUp->IsBusy() && pickUp->ResourceType == ResourceType::Coin ? 1 : 0;
        }
        coinsLying = lying;
        for (int i = onTheGround; staff && i < kCoinsOnTheGround; ++i) {
            const glm::vec3 spot = kCoinPatch + kCoinSpacing * glm::vec3(static_cast<float>(i % 5), 0.0f,
                                                                         static_cast<float>(i / 5));
            PickUpsPoolController::CreatePickUpAction.Raise(spot, glm::vec3(0.0f), ResourceType::Coin, 1);
        }
        for (PickUpResource* pickUp : registry.PickUpsPoolController->PickUpResourcesPool()) {
            if (lying <= (staff ? kCoinsOnTheGround : 0)) break;
            if (pickUp->IsBusy() && pickUp->canPickUp) {
                pickUp->PickUp(hero);
                --lying;
            }
        }
        if (!staff) return;
        int flying = 0;
        for (const ResourceMover* mover : flights->ResourceMovers())
            flying += mover->IsBusy() ? 1 : 0;
        flightsInTheAir = flying;
        for (; flying < kFlights; ++flying)
            ResourcePoolController::PlayResourceMoveAction.Raise(kFlightStart, &hero, ResourceType::Torch, {}, false);
    }

    int Burnings() const { return session.Counters().BurningsCompleted(); }

    // Staff on their way to a pillar or throwing at it.
    int StaffOnErrands() const {
        int out = 0;
        for (const FirePersonal* person : staffController->FirePersonals())
            out += person->TargetBurningPillar() != nullptr ? 1 : 0;
        return out;
    }
};

// One logic frame of the full hub: eight zones owned, four guards fetching witches from four cages,
// crowds of eight gathering, burning and leaving, the coins collected as they land. Each iteration
// is one frame; the pillars are lit as soon as their witch stands on them. Burnings, payouts and
// flights take what they need from pools warmed at load, so no frame should allocate; the share of
// frames that do and the allocations per burning show what still does.
void BusyHubFrame(benchmark::State& state, bool staff) {
    BusyHub hub(staff);
    for (int i = 0; i < 600; ++i) {  // pools and buffers reach their steady size
        hub.Play();
        hub.session.Step(kDt, kDt);
    }
    const int burningsBefore = hub.Burnings();
    std::uint64_t allocations = 0;
    int allocatingFrames = 0;
    double coinsLying = 0.0;
    double flights = 0.0;
    double staffOnErrands = 0.0;
    for (auto _ : state) {
        const std::uint64_t before = bench::AllocationCount();
        hub.Play();
        hub.session.Step(kDt, kDt);
        const std::uint64_t made = bench::AllocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        coinsLying += hub.coinsLying;
        flights += hub.flightsInTheAir;
        if (staff) staffOnErrands += hub.StaffOnErrands();
    }
    const DependencyContainer& registry = hub.session.Assets().dependencyContainer;
    const double frames = static_cast<double>(state.iterations());
    const int burnings = hub.Burnings() - burningsBefore;
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["allocating_frames_pct"] = benchmark::Counter(100.0 * allocatingFrames / frames);
    state.counters["allocs_per_burning"] =
        benchmark::Counter(burnings > 0 ? static_cast<double>(allocations) / burnings : 0.0);
    state.counters["burnings"] = burnings;
    state.counters["hub_witches"] = registry.HubWitchersController->WitchsCount();
    state.counters["visitors"] = registry.VisitorsPoolController->ActiveCount();
    // What the frames held on average (coins and flights before each frame's top-up) and the staff.
    state.counters["coins_lying"] = coinsLying / frames;
    state.counters["flights"] = flights / frames;
    state.counters["staff"] = static_cast<double>(hub.staffController->Count());
    state.counters["staff_on_errands"] = staffOnErrands / frames;
}

void BM_BusyHubFrame(benchmark::State& state) {
    BusyHubFrame(state, false);
}
BENCHMARK(BM_BusyHubFrame)->Iterations(3600);

// The same hub with four fire staff lighting the pillars on their own, 25 coins lying on the ground
// and a hundred resource flights in the air.
void BM_BusyHubWithStaffFrame(benchmark::State& state) {
    BusyHubFrame(state, true);
}
BENCHMARK(BM_BusyHubWithStaffFrame)->Iterations(3600);

// The busiest hub's frame as a phone meets it: its caches cold from whatever ran in between (the
// driver, the compositor). Each iteration evicts the caches untimed, then steps the hub and gathers
// the frame for drawing.
void BM_BusyHubWithStaffStepAndQueueColdCache(benchmark::State& state) {
    BusyHub hub(true);
    engine::RenderQueue queue;
    engine::Scene& scene = hub.session.Assets().dependencyContainer.PlayerController->GetScene();
    for (int i = 0; i < 600; ++i) {
        hub.Play();
        hub.session.Step(kDt, kDt);
        queue.Build(scene, kScreen);
    }
    bench::EvictCaches();
    std::uint64_t allocations = 0;
    double queueSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::EvictCaches();
        state.ResumeTiming();
        const std::uint64_t before = bench::AllocationCount();
        hub.Play();
        hub.session.Step(kDt, kDt);
        const auto built = std::chrono::steady_clock::now();
        queue.Build(scene, kScreen);
        queueSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - built).count();
        allocations += bench::AllocationCount() - before;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The gathering's share of the frame, in microseconds.
    state.counters["queue_us"] = 1e6 * queueSeconds / frames;
    state.counters["models"] = queue.MeshCount();
    state.counters["draw_calls"] = queue.DrawCalls();
}
BENCHMARK(BM_BusyHubWithStaffStepAndQueueColdCache)->Iterations(600);

// The busiest hub's frame submitted to OpenGL and finished, on Mesa's software renderer when there is
// no GPU: the step and the gathering are untimed, the drawing until the picture is done is timed.
// LP_NUM_THREADS=1 gives one core's figure (otherwise the renderer rasterises on every core, and
// whatever else the machine runs moves the figure).
void BM_BusyHubWithStaffSubmitGL(benchmark::State& state) {
    bench::OffscreenGl context(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    if (!context.Ok()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        BusyHub hub(true);
        engine::RenderQueue queue;
        engine::GLRenderer gl;
        gl.Init();
        // The world's share of the window's pixels in percent, and its samples when below 100.
        gl.SetWorldScale(static_cast<float>(state.range(0)) / 100.0f, static_cast<int>(state.range(1)));
        engine::Scene& scene = hub.session.Assets().dependencyContainer.PlayerController->GetScene();
        const glm::ivec2 drawable(kScreen);
        for (int i = 0; i < 60; ++i) {
            hub.Play();
            hub.session.Step(kDt, kDt);
            queue.Build(scene, kScreen);
            gl.Draw(queue, drawable);
        }
        glFinish();
        for (auto _ : state) {
            state.PauseTiming();
            hub.Play();
            hub.session.Step(kDt, kDt);
            queue.Build(scene, kScreen);
            state.ResumeTiming();
            gl.Draw(queue, drawable);
            glFinish();
        }
        context.Swap();
        state.counters["draw_calls"] = gl.DrawCalls();
        state.counters["models"] = queue.MeshCount();
        state.counters["world_pixels"] = static_cast<double>(gl.WorldSize().x) * gl.WorldSize().y;
    }
}
BENCHMARK(BM_BusyHubWithStaffSubmitGL)
    ->ArgNames({"scale", "samples"})
    ->Args({100, 0})
    ->Args({75, 0})
    ->Args({50, 0})
    ->Args({75, 4})
    ->Args({50, 4})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

}  // namespace
