#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "content/LocationArt.h"
#include "ui/PromoPanelController.h"

namespace {

constexpr WorldType kWorlds[] = {WorldType::Hub,      WorldType::Tutorial, WorldType::Level_01,
                                 WorldType::Level_02, WorldType::Level_03, WorldType::Level_04};

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The loading screen paints the places' pictures a band of rows a frame: the time reported is the
// slowest band's (CPU time of this thread), what the dearest of those frames pays for it. One
// iteration paints the six pictures band by band.
void BM_LocationPicturesSlowestBand(benchmark::State& state) {
    for (auto _ : state) {
        double slowest = 0.0;
        for (WorldType world : kWorlds) {
            LocationArt::Painting painting(world);
            bool done = false;
            while (!done) {
                const double begin = ThreadCpuSeconds();
                done = painting.Paint(PromoPanelController::kPictureRowsPerFrame);
                slowest = std::max(slowest, ThreadCpuSeconds() - begin);
            }
            benchmark::DoNotOptimize(painting.SoFar().Pixels().data());
        }
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(BM_LocationPicturesSlowestBand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The six pictures painted whole, one after the other: what painting them costs in all.
void BM_LocationPicturesWhole(benchmark::State& state) {
    for (auto _ : state) {
        for (WorldType world : kWorlds) {
            LocationArt::Painting painting(world);
            painting.Paint(LocationArt::kHeight);
            benchmark::DoNotOptimize(painting.SoFar().Pixels().data());
        }
    }
}
BENCHMARK(BM_LocationPicturesWhole)->Unit(benchmark::kMillisecond);

}  // namespace
