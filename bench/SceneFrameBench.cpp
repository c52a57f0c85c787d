#include <benchmark/benchmark.h>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace {

class Ticking : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Like a renderer or a collider: no frame calls.
class Still : public engine::Component {};
class StillToo : public engine::Component {};

class Shape : public engine::Component {};
class Circle : public Shape {};

// One frame of a scene with 100 updating components and state.range(0) components that have no
// frame calls, half of them on parked (inactive) nodes. The time should not grow with the range.
void BM_SceneFrameWithCallLessComponents(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 100; ++i)
        scene.CreateNode("ticking").AddComponent<Ticking>();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Node& node = scene.CreateNode("still");
        node.AddComponent<Still>();
        if (i % 2 == 0) node.SetActive(false);
    }
    scene.Step(engine::Clock::kFixedStep);
    for (auto _ : state)
        scene.Step(engine::Clock::kFixedStep);
}
BENCHMARK(BM_SceneFrameWithCallLessComponents)->Arg(0)->Arg(3000);

// Looking up the last of four components on a node, by its class and by a base class.
void BM_GetComponentByClassAndBase(benchmark::State& state) {
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("node");
    node.AddComponent<Still>();
    node.AddComponent<StillToo>();
    node.AddComponent<Ticking>();
    node.AddComponent<Circle>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(node.GetComponent<Circle>());
        benchmark::DoNotOptimize(node.GetComponent<Shape>());
    }
}
BENCHMARK(BM_GetComponentByClassAndBase);

}  // namespace
