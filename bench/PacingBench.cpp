/*
 * Runs a real window host against a small scene and reports how evenly its frames arrive. The host
 * calls back into the step for each frame, which stores the real interval it was given and then
 * advances the scene. After the run the stored intervals are sorted and three percentiles become
 * counters; these, not the benchmark's own time, are the result.
 */
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/WindowHost.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// A window paced as the game asks it (60 frames a second, no vertical sync wish) for three seconds:
// the percentiles of the intervals between frames, which the step is told. Needs a display.
void BM_WindowedFrameIntervals(benchmark::State& state) {
    if (!WindowHost::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<double> intervals;
    for (auto _ : state) {
        engine::Scene scene;
        scene.Application().targetFrameRate = 60;
        scene.Application().vSyncCount = 0;
        scene.Instantiate([](engine::Node& root) {
            engine::Node& eye = root.CreateChild("Camera");
            eye.SetPosition({0.0f, 10.0f, -10.0f});
            eye.SetEulerAngles({45.0f, 0.0f, 0.0f});
            eye.AddComponent<engine::Camera>().isMain = true;
            root.CreateChild("Box").AddComponent<engine::MeshRenderer>();
        });
        bool quit = false;
        int frames = 0;
        WindowHost::Target target;
        target.scene = &scene;
        target.step = [&](float dt, float realDt) {
            // The first ten frames are dropped so that start-up does not skew the percentiles;
            // seconds become milliseconds here.
            if (++frames > 10) intervals.push_back(1000.0 * realDt);
            scene.Step(dt, realDt);
        };
        target.pause = [](bool) {};
        target.quit = [&quit] { quit = true; };
        target.hasQuit = [&quit] { return quit; };
        WindowHost::Options options;
        options.seconds = 3.0;
        WindowHost host;
        host.Run(target, options);
    }
    std::sort(intervals.begin(), intervals.end());
    // Needs the sorted list, and truncates to a stored sample without interpolating: with 170
    // intervals, p95 gives 0.95 * 169 = 160.55, so index 160. The empty check matters because
    // size() - 1 would wrap around.
    const auto at = [&](double p) {
        return intervals.empty() ? 0.0 : intervals[static_cast<std::size_t>(p / 100.0 * (intervals.size() - 1))];
    };
    state.counters["p5_ms"] = at(5);
    state.counters["p50_ms"] = at(50);
    state.counters["p95_ms"] = at(95);
}
BENCHMARK(BM_WindowedFrameIntervals)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
