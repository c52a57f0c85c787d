#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

// What the command line asks of one run of the game.
struct CommandLine {
    bool headless = false;
    std::optional<double> seconds;  // simulated seconds, then a normal quit
    std::string dataDir;            // empty: the platform's user data folder
    std::string reportFile;
    std::string inputFile;
    std::string screenshotFile;
    double screenshotAt = 0.0;
    bool autoplay = false;
    std::optional<glm::ivec2> window;  // the window's size; none: as the last run left it
    bool fullscreen = false;
    std::optional<int> msaa;             // samples per pixel; none: the platform's default
    std::optional<double> renderScale;   // the world's share of the window's pixels; none: the default
    bool help = false;
    bool version = false;

    // Longest runs the command line allows: a day of play, an hour before a screenshot.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr double kMaxScreenshotAt = 3600.0;
    static constexpr double kMinRenderScale = 0.5;

    // Parses argv; on a bad option or value returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
