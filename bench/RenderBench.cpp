/*
 * Measures what it costs to turn a crowded scene into a render queue, and then to hand that queue
 * to OpenGL. The scene is built and stepped once in its constructor and stays still afterwards, so
 * every timed iteration gathers the same frame. Both benchmarks share one queue and run it once
 * before timing, which keeps first-use work out of the measurement.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/random/Random.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "support/AllocationCounter.h"
#include "support/OffscreenGl.h"

namespace {

constexpr glm::vec2 kScreen{540.0f, 960.0f};

// A busy hub: 300 models of six shapes (a tenth see-through, a fifth casting blob shadows) under a
// tilted orthographic camera, and 20 UI panels, each a backdrop with a label.
struct BusyFrame {
    engine::Scene scene;

    BusyFrame() {
        engine::Screen::SetSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        // The fixed seed gives the same layout on every run, so times and draw counts can be
        // compared. Adding another draw from it shifts all later positions.
        engine::Random random(11);
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& eye = root.CreateChild("Camera");
            eye.SetPosition({0.0f, 18.0f, -14.0f});
            eye.SetEulerAngles({50.0f, 0.0f, 0.0f});
            auto& camera = eye.AddComponent<engine::Camera>();
            camera.isMain = true;
            camera.orthographicSize = 9.0f;
            const engine::MeshKind kinds[] = {engine::MeshKind::Box,    engine::MeshKind::Capsule,
                                              engine::MeshKind::Sphere, engine::MeshKind::Cylinder,
                                              engine::MeshKind::Cone,   engine::MeshKind::Torus};
            for (int i = 0; i < 300; ++i) {
                engine::Node& n = root.CreateChild("Model");
                n.SetPosition({random.Range(-5.0f, 5.0f), 0.0f, random.Range(-4.0f, 4.0f)});
                auto& r = n.AddComponent<engine::MeshRenderer>();
                r.mesh = kinds[i % 6];
                // The colour differs for each model and stays within 24 bits: the last one is
                // 0x808080 + 299 * 977 = 0x84F59B. See-through models are every tenth, so they are
                // always boxes, spheres or cones, and each also carries a blob shadow.
                r.color = engine::Color::Hex(0x808080 + i * 977, i % 10 == 0 ? 0.6f : 1.0f);
                if (i % 5 == 0) n.AddComponent<engine::BlobShadow>();
            }
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            for (int i = 0; i < 20; ++i) {
                engine::Node& panel = canvas.CreateChild("Panel");
                // Four columns by five rows, centred on the canvas: panel 0 sits at (-375, -400)
                // and panel 19 at (375, 400). The row relies on i / 4 being an integer division.
                panel.AddComponent<engine::UIRect>().Set(
                    {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                    {(i % 4) * 250.0f - 375.0f, (i / 4) * 200.0f - 400.0f}, {230.0f, 180.0f});
                panel.AddComponent<engine::Image>().color = engine::Color::Hex(0x2B2540, 0.85f);
                engine::Node& label = panel.CreateChild("Label");
                label.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
                auto& text = label.AddComponent<engine::Text>();
                text.text = "x<size=48>" + std::to_string(10 * i) + "</size>";
                text.color = engine::Color::White();
            }
        });
        // One step before any queue is built; the benchmarks never step the scene again.
        scene.Step(1.0f / 60.0f);
    }
};

// Created on the first call and kept until the program exits, so buffers grown by one benchmark
// are still there for the next.
engine::RenderQueue& Queue() {
    static engine::RenderQueue queue;
    return queue;
}

void BM_BuildFrame300Models20Panels(benchmark::State& state) {
    BusyFrame frame;
    engine::RenderQueue& queue = Queue();
    queue.Build(frame.scene, kScreen);  // the first frame lays the labels out and sizes the buffers
    const std::uint64_t before = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        queue.Build(frame.scene, kScreen);
        benchmark::DoNotOptimize(queue.Instances().data());
        ++frames;
    }
    state.counters["draw_calls"] = queue.DrawCalls();
    state.counters["models"] = queue.MeshCount();
    // The divisor is at least 1, so a loop that ran no frames does not divide by zero. 50
    // allocations over 1000 frames would report 0.05.
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(BM_BuildFrame300Models20Panels);

// The same frame gathered and submitted to OpenGL (an offscreen context when there is no display).
void BM_SubmitFrame300Models20PanelsGL(benchmark::State& state) {
    // Declared before the renderer, so it is destroyed after it and the context outlives
    // everything that draws with it.
    bench::OffscreenGl context(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    if (!context.Ok()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    BusyFrame frame;
    engine::RenderQueue& queue = Queue();
    engine::GLRenderer gl;
    gl.Init();
    const glm::ivec2 drawable(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    queue.Build(frame.scene, kScreen);
    gl.Draw(queue, drawable);
    for (auto _ : state) {
        queue.Build(frame.scene, kScreen);
        gl.Draw(queue, drawable);
    }
    // Swapped once, outside the loop: the timed part is gathering and submitting, without
    // presenting, and OpenGL may still be executing the commands when an iteration ends.
    context.Swap();
    state.counters["draw_calls"] = gl.DrawCalls();
}
BENCHMARK(BM_SubmitFrame300Models20PanelsGL)->Iterations(200);

}  // namespace
