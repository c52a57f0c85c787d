#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The one clock of a running game: frame time, game time, real time and the UTC wall time.
// The host advances it once per frame; headless hosts and tests use a fixed step.
class Clock {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Starts a new frame: game time moves by dt * TimeScale, real time by realDt.
    void Advance(float dt, float realDt);

    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double Time() const { return gameTime; }
    double RealTime() const { return realTime; }
    std::uint64_t FrameCount() const { return frameCount; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    // Current UTC time as a file time: 100-ns intervals since 1601-01-01 00:00:00 UTC.
    std::int64_t UtcNowFileTime() const;
    // Tests pin the wall clock; an empty function returns to the system clock.
    void SetUtcSource(std::function<std::int64_t()> source) { utcSource = std::move(source); }

    static std::int64_t SystemUtcFileTime();
    static constexpr std::int64_t kFileTimeTicksPerSecond = 10'000'000;
    // Seconds between 1601-01-01 and 1970-01-01.
    static constexpr std::int64_t kFileTimeUnixEpochSeconds = 11'644'473'600;

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::uint64_t frameCount = 0;
    std::function<std::int64_t()> utcSource;
};

}  // namespace engine
