/*
 * Measures the time and allocations of a full scene step while the hero is steered by a simulated
 * thumb. Hub, hero and joystick are built into one scene; the thumb is pressed once and then
 * dragged around the rim of the stick, one small turn per frame, before the scene steps. The same
 * frame lambda serves the warm-up and the timed loop.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/HubContent.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"

namespace bench {
std::uint64_t AllocationCount();  // PhysicsBench.cpp counts them
}

namespace {

// One frame of the hero walking round in circles in the hub, its zones and walls in place.
void BM_HeroWalkingInTheHubFrame(benchmark::State& state) {
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    // The assets take the scene's clock, so the scene has to be declared before them.
    GameAssets assets(std::make_unique<engine::PrefStore>(), scene.Time());
    DependencyContainer& registry = assets.dependencyContainer;
    FixedJoystick* joystick = nullptr;
    PlayerController* hero = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        HubContent& hub = HubContent::Build(root.CreateChild("Hub"), assets);
        engine::Node& heroNode = root.CreateChild("Hero");
        // The hub is built first because the hero's starting position is read from it.
        heroNode.SetPosition(hub.HeroSpawn()->Position());
        hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage);
        engine::Node& canvas = root.CreateChild("Canvas");
        canvas.AddComponent<engine::Canvas>();
        joystick = &HeroTemplate::BuildJoystick(canvas.CreateChild("Joystick"), registry);
    });
    registry.InGame = true;
    hero->PrepareToLevel();
    scene.Step(engine::Clock::kFixedStep);

    glm::vec2 centre(0.0f);
    float radius = 0.0f;
    joystick->GetStickAnchor(centre, radius);
    engine::PointerEvent thumb;
    // Straight up at full deflection, which is also where angle 0 lands in the frame lambda: sin 0
    // = 0, cos 0 = 1. The first drag therefore continues from the press without a jump.
    thumb.position = centre + glm::vec2(0.0f, radius);
    joystick->OnPointerDown(thumb);
    float angle = 0.0f;
    auto frame = [&] {
        angle += 0.02f;  // a full circle about every five seconds
        thumb.position = centre + radius * glm::vec2(std::sin(angle), std::cos(angle));
        joystick->OnDrag(thumb);
        scene.Step(engine::Clock::kFixedStep);
    };
    for (int i = 0; i < 600; ++i)
        frame();  // pools and buffers reach their steady size

    const std::uint64_t before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const std::uint64_t made = bench::AllocationCount() - before;
    // The loop's own frame count is the divisor, with 0 reported if no frame ran.
    state.counters["allocs/frame"] = frames > 0 ? static_cast<double>(made) / frames : 0.0;
    benchmark::DoNotOptimize(hero->GetNode().Position());
}
BENCHMARK(BM_HeroWalkingInTheHubFrame);

}  // namespace
