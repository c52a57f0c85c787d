#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "support/AllocationCounter.h"

#if __has_include(<tweeny/tweeny.h>)
#include <tweeny/tweeny.h>
#endif

namespace {

constexpr int kTweens = 2500;
constexpr float kStep = engine::Clock::kFixedStep;

// Runs the tween step once per iteration and reports the heap allocations made per frame.
void RunFrames(benchmark::State& state, engine::TweenEngine& tweens) {
    tweens.Update(kStep, kStep);  // first step: start values are read
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        tweens.Update(kStep, kStep);
    const std::uint64_t made = bench::AllocationCount() - before;
    state.counters["allocsPerFrame"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = tweens.ActiveCount();
}

// The 2500 float tweens every float benchmark runs: one ease, looping back and forth for ever.
float FloatDuration(std::size_t i) {
    return 0.5f + 0.001f * static_cast<float>(i % 1000);
}

// 2500 float tweens on plain fields: the bare cost of a tween update.
void BM_Update2500FloatTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    tweens.SetCapacity(2500, 100);
    std::vector<float> values(kTweens, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        tweens.To(values[i], 1.0f, FloatDuration(i))
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, tweens);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update2500FloatTweens);

// The same tweens through a getter and a setter (what BM_Update2500FloatTweens ran before fields could
// be tweened directly): the cost of the setter's call.
void BM_Update2500FloatSetterTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    tweens.SetCapacity(2500, 100);
    std::vector<float> values(kTweens, 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
        float& v = values[i];
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, FloatDuration(i))
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, tweens);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Update2500FloatSetterTweens);

#if __has_include(<tweeny/tweeny.h>)
// The same 2500 tweens in the header-only tweeny library (Debian's libtweeny-dev), where it is
// installed: what BM_Update2500FloatTweens is compared with. Its durations are whole units, so they
// are given in microseconds; each frame steps every tween, stores its value and turns it round at an
// end, as a yoyo loop does.
void BM_Tweeny2500FloatTweens(benchmark::State& state) {
    constexpr std::int32_t kStepMicros = 16667;
    std::vector<tweeny::tween<float>> library;
    library.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        const auto micros = static_cast<std::uint32_t>(500000 + 1000 * (i % 1000));
        library.push_back(tweeny::from(0.0f).to(1.0f).during(micros).via(tweeny::easing::quadraticOut));
    }
    std::vector<float> values(kTweens, 0.0f);
    for (auto _ : state) {
        for (std::size_t i = 0; i < library.size(); ++i) {
            tweeny::tween<float>& tween = library[i];
            values[i] = tween.step(kStepMicros);
            if (tween.direction() > 0 ? tween.progress() >= 1.0f : tween.progress() <= 0.0f) {
                if (tween.direction() > 0) {
                    tween.backward();
                } else {
                    tween.forward();
                }
            }
        }
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_Tweeny2500FloatTweens);
#endif

// 2500 getter/setter float tweens, looping for ever with callbacks: the engine's own cost.
void BM_Update2500ValueTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    tweens.SetCapacity(2500, 100);
    std::vector<float> values(kTweens, 0.0f);
    int updates = 0;
    for (float& v : values) {
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.7f)
            .SetEase(engine::Ease::Flash)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
    }
    RunFrames(state, tweens);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_Update2500ValueTweens);

// What the game runs: moves, spins, shakes and jumps on nodes, UI colours and sizes, and sequences.
void BM_Update2500MixedTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    tweens.SetCapacity(2500, 100);
    engine::Node& canvasNode = scene.CreateNode("canvas");
    canvasNode.AddComponent<engine::Canvas>();
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < kTweens / 5; ++i)
        nodes.push_back(&scene.CreateNode("node"));
    std::vector<engine::Image*> images;
    std::vector<engine::UIRect*> rects;
    for (int i = 0; i < kTweens / 10; ++i) {
        engine::Node& node = scene.CreateNode("image", &canvasNode);
        rects.push_back(&node.AddComponent<engine::UIRect>());
        images.push_back(&node.AddComponent<engine::Image>());
    }
    int made = 0;
    for (engine::Node* node : nodes) {
        tweens.Move(*node, {5, 0, 5}, 1.3f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Flash);
        tweens.LocalRotate(*node, {90, 0, 0}, 0.3f, engine::RotateMode::FastBeyond360)
            .SetLoops(-1, engine::LoopType::Incremental);
        tweens.ShakeScale(*node, 0.6f, 0.2f).SetLoops(-1, engine::LoopType::Yoyo);
        made += 3;
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        tweens.ImageColor(*images[i], engine::Color::Clear(), 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
        tweens.SizeDelta(*rects[i], {676, 60}, 2.0f).SetLoops(-1);
        made += 2;
    }
    for (int i = 0; i < 100; ++i) {
        engine::Node& node = scene.CreateNode("jumper");
        engine::Sequence sequence = tweens.NewSequence();
        sequence.Append(tweens.Jump(node, {4, 0, 0}, 2.0f, 1, 0.8f))
            .Join(tweens.LocalRotate(node, {90, 0, 0}, 0.3f, engine::RotateMode::FastBeyond360).SetLoops(2))
            .AppendInterval(0.2f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        made += 2;
    }
    std::vector<float> values(static_cast<std::size_t>(kTweens - made), 0.0f);
    for (float& v : values) {
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.7f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, tweens);
}
BENCHMARK(BM_Update2500MixedTweens);

// Killing and making tweens every frame, as the game's per-frame look-at does: reuses pooled slots.
void BM_KillAndRemakeNodeTweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    tweens.SetCapacity(2500, 100);
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 200; ++i)
        nodes.push_back(&scene.CreateNode("pointer"));
    for (engine::Node* node : nodes)
        tweens.LookAt(*node, {1, 0, 1}, 0.4f);
    tweens.Update(kStep, kStep);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (engine::Node* node : nodes) {
            tweens.KillTarget(node);
            tweens.LookAt(*node, {1, 0, 1}, 0.4f);
        }
        tweens.Update(kStep, kStep);
    }
    state.counters["allocsPerFrame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KillAndRemakeNodeTweens);

// Shakes started in a running game, each on a pooled slot never used before (the first step builds
// its path): reports the heap allocations per shake, which the pool's reserved room keeps at none.
void BM_StartShakesOnFreshSlots(benchmark::State& state) {
    constexpr int kShakes = 100;
    std::uint64_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        engine::TweenEngine& tweens = scene->Tweens();
        tweens.SetCapacity(2500, 100);
        std::vector<engine::Node*> nodes;
        for (int i = 0; i < kShakes; ++i)
            nodes.push_back(&scene->CreateNode("witch"));
        tweens.Update(kStep, kStep);
        const std::uint64_t before = bench::AllocationCount();
        state.ResumeTiming();
        for (engine::Node* node : nodes)
            tweens.ShakeScale(*node, 0.6f, 0.2f, 10, 90.0f, true);
        tweens.Update(kStep, kStep);
        state.PauseTiming();
        made += bench::AllocationCount() - before;
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["allocsPerShake"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations() * kShakes));
}
BENCHMARK(BM_StartShakesOnFreshSlots)->Iterations(50);

// Kills by target among many live tweens: each frame 20 nodes lose and get back their tween and 20
// components without tweens are destroyed (the scene forgets them), while 2480 paused tweens wait.
void BM_KillTargetAmong2500Tweens(benchmark::State& state) {
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    tweens.SetCapacity(2500, 100);
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < kTweens; ++i)
        nodes.push_back(&scene.CreateNode("spinner"));
    for (engine::Node* node : nodes)
        tweens.LocalRotate(*node, {0, 90, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).Pause();
    std::vector<int> untweened(20);
    tweens.Update(kStep, kStep);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            engine::Node& node = *nodes[static_cast<std::size_t>(i * 97)];
            tweens.KillTarget(&node);
            tweens.LocalRotate(node, {0, 90, 0}, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        }
        for (const int& component : untweened)
            tweens.ForgetTarget(&component);
        tweens.Update(kStep, kStep);
    }
    state.counters["allocsPerFrame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_KillTargetAmong2500Tweens);

}  // namespace
