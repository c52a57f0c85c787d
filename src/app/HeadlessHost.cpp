#include "app/HeadlessHost.h"

#include <cmath>

#include "app/GameSession.h"
#include "app/QuitSignal.h"
#include "engine/time/Clock.h"

void HeadlessHost::Run(GameSession& session, std::optional<double> seconds) {
    const float step = engine::Clock::kFixedStep;
    const long long frames = seconds ? std::llround(*seconds / step) : -1;
    if (frames > 0) stats.Reserve(static_cast<std::size_t>(frames));
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (QuitSignal::Requested() || session.HasQuit()) break;
        const double begin = FrameStats::ThreadCpuMilliseconds();
        session.Step(step, step);
        stats.Add(FrameStats::ThreadCpuMilliseconds() - begin);
        simulatedSeconds = session.Scene().Time().Time();
    }
}
