#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kCountedFrames = 600;

// A hub-like field of `shapes` colliders: 60 % walls and blocks, 30 % solid bodies walking about,
// 10 % trigger zones and the hero. The ground grows with the count, so the crowding stays the same
// and a bigger level simply has more of everything.
struct Field {
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    std::vector<engine::Node*> walkers;
    std::vector<glm::vec3> headings;
    engine::CharacterMover* hero = nullptr;

    explicit Field(int shapes) {
        engine::Random random(7);
        const float half = 50.0f * std::sqrt(static_cast<float>(shapes) / 500.0f);
        const auto spot = [&] {
            return glm::vec3(random.Range(-half, half), 0.0f, random.Range(-half, half));
        };
        const int walls = shapes * 6 / 10;
        const int bodies = shapes * 3 / 10;
        const int zones = shapes - walls - bodies - 1;
        for (int i = 0; i < walls; ++i) {
            engine::Node& n = scene.CreateNode("wall");
            n.SetPosition(spot() + glm::vec3(0, 1, 0));
            n.SetEulerAngles({0, random.Range(0.0f, 180.0f), 0});
            n.AddComponent<engine::BoxCollider>().SetSize({random.Range(1.0f, 6.0f), 2.0f, 0.5f});
        }
        for (int i = 0; i < bodies; ++i) {
            engine::Node& n = scene.CreateNode("body");
            n.SetPosition(spot());
            n.AddComponent<engine::SphereCollider>();
            walkers.push_back(&n);
            headings.push_back(glm::vec3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)) * 0.05f);
        }
        for (int i = 0; i < zones; ++i) {
            engine::Node& n = scene.CreateNode("zone");
            n.SetPosition(spot());
            auto& s = n.AddComponent<engine::SphereCollider>();
            s.SetTrigger(true);
            s.SetRadius(1.5f);
        }
        engine::Node& heroNode = scene.CreateNode("hero");
        hero = &heroNode.AddComponent<engine::CharacterMover>();
        scene.Time().Advance(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
    }
    void Walk(int frame) {
        // Walkers go back and forth so the field stays the same over a run.
        const float sign = (frame / 120) % 2 == 0 ? 1.0f : -1.0f;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            walkers[i]->SetPosition(walkers[i]->Position() + headings[i] * sign);
        }
    }
};

// Arguments: the number of shapes, and how many of the bodies walk (-1: all of them). 4000 should
// cost at most four times 1000; with the walkers fixed, a bigger level costs what its walkers do.
void BM_PhysicsStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    if (state.range(1) >= 0) field.walkers.resize(static_cast<std::size_t>(state.range(1)));
    int frame = 0;
    const auto step = [&] {
        field.Walk(frame++);
        field.physics.Step(engine::Clock::kFixedStep);
    };
    for (int i = 0; i < 240; ++i)
        step();  // warm up: buffers reach their size
    // Allocations over a fixed run, outside the timing loop (the framework allocates in there).
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        step();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
    for (auto _ : state)
        step();
    state.counters["shapes"] = field.physics.ColliderCount();
    state.counters["overlaps"] = static_cast<double>(field.physics.OverlapCount());
    state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_PhysicsStep)->Args({1000, -1})->Args({4000, -1})->Args({1000, 300})->Args({4000, 300})->Args({4000, 0});

void BM_CharacterMoverAmongShapes(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.physics.Step(engine::Clock::kFixedStep);
    int frame = 0;
    // One walking frame of the hero: a walk and a gravity step, back and forth through the field.
    const auto walk = [&] {
        const float sign = (frame++ / 300) % 2 == 0 ? 1.0f : -1.0f;
        field.hero->Move(glm::vec3(0.08f, 0, 0.05f) * sign);
        field.hero->Move({0, -0.003f, 0});
    };
    for (int i = 0; i < 60; ++i)
        walk();
    const std::uint64_t before = bench::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        walk();
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / kCountedFrames;
    for (auto _ : state)
        walk();
    state.counters["allocs/frame"] = perFrame;
}
BENCHMARK(BM_CharacterMoverAmongShapes)->Arg(1000)->Arg(4000);

}  // namespace
