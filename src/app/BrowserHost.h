#pragma once

struct CommandLine;

// Runs the game in a web page: the window host's frame, called from the browser's animation frames,
// the page's visibility pausing (and saving) the game, the phone's back button, and the run report
// and frame figures read by the page. The save folder lives in memory; the page copies it to
// IndexedDB after every commit and fills it again before the game starts.
class BrowserHost {
public:
    static constexpr const char* kDataFolder = "/save";

    // Builds the game and hands its frames to the browser; returns at once. 0 when the game runs.
    static int Start(const CommandLine& line);
};
