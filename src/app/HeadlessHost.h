#pragma once

#include <optional>

#include "app/FrameStats.h"

class GameSession;

// Runs a session without a window at the fixed 1/60 s step, as fast as the machine allows.
class HeadlessHost {
public:
    // Runs `seconds` of game time (until Ctrl+C or a quit when empty). The caller quits the session.
    void Run(GameSession& session, std::optional<double> seconds);

    const FrameStats& Stats() const { return stats; }
    double SimulatedSeconds() const { return simulatedSeconds; }

private:
    FrameStats stats;
    double simulatedSeconds = 0.0;
};
