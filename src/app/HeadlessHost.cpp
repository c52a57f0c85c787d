/*
 * Steps a session without waiting between frames, timing each by thread CPU time and wall clock.
 */
#include "app/HeadlessHost.h"

#include <chrono>
#include <cmath>

#include "app/GameSession.h"
#include "app/QuitSignal.h"
#include "engine/time/Clock.h"

void HeadlessHost::Run(GameSession& session, std::optional<double> seconds) {
    const float step = engine::Clock::kFixedStep;
    // Rounds to whole frames: 2 seconds at 1/60 gives 120. Without seconds the count is -1, and
    // only a quit signal or the session's own quit ends the loop.
    const long long frames = seconds ? std::llround(*seconds / step) : -1;
    using WallClock = std::chrono::steady_clock;
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (QuitSignal::Requested() || session.HasQuit()) break;
        const auto wallBegin = WallClock::now();
        const double begin = FrameStats::ThreadCpuMilliseconds();
        session.Step(step, step);
        stats.Add(FrameStats::ThreadCpuMilliseconds() - begin);
        stats.AddElapsed(std::chrono::duration<double>(WallClock::now() - wallBegin).count());
        simulatedSeconds = session.Scene().Time().Time();
    }
}
