#pragma once

#include <string>

#include <nlohmann/json.hpp>

class FrameStats;
class GameSession;

// The JSON summary of a run: frame figures, the visible panels and the player's progress.
class RunReport {
public:
    static nlohmann::ordered_json Build(GameSession& session, const FrameStats& stats,
                                        double simulatedSeconds);
    // Writes the report; false (and a log line) when the file cannot be written.
    static bool Write(const std::string& path, const nlohmann::ordered_json& report);
};
