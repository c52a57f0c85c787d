/*
 * Accumulates scaled game time and real time frame by frame, and reads UTC from a replaceable
 * source.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {

void Clock::Advance(float dt, float realDt) {
    unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, game time gains 0.01.
    deltaTime = dt * timeScale;
    gameTime += deltaTime;
    realTime += realDt;
    ++frameCount;
}

std::int64_t Clock::UtcNowFileTime() const { return utcSource ? utcSource() : SystemUtcFileTime(); }

std::int64_t Clock::SystemUtcFileTime() {
    using namespace std::chrono;
    const auto sinceUnix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // Dividing by 100 turns nanoseconds into 100 ns ticks.
    return sinceUnix / 100 + kFileTimeUnixEpochSeconds * kFileTimeTicksPerSecond;
}

}  // namespace engine
