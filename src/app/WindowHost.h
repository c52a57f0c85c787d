#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/FrameStats.h"
#include "app/WindowPlacement.h"

union SDL_Event;
class GameSession;
namespace engine {
class Scene;
}

// Runs a session in an SDL window with OpenGL: a real-time loop (game steps of the frame's time),
// the game's frame rate (by the display's swap interval where it is a whole divisor of the refresh,
// else by sleeping), pause on focus loss or minimising (the game is neither stepped nor drawn while
// paused), quit on closing the window, on the window being destroyed from outside or on
// Ctrl+C. Its frame times are wall times of the step and the drawing. With a screenshot asked for, the game
// steps a fixed 1/60 s per frame and the frame at that game time is written as a PNG; without a display that
// runs in an offscreen (EGL) window. On the desktop F11 and Alt+Enter switch between the window and the
// full screen; a window larger than the display opens shrunk to fit it.
class WindowHost {
public:
    struct Options {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        std::optional<double> seconds;  // game seconds, then a normal quit
        std::string screenshotFile;
        double screenshotAt = 0.0;
        // Sees every SDL event before the game's input does; returning true swallows it.
        std::function<bool(const SDL_Event&)> eventHook;
        // Losing the window's focus pauses the game. The browser pauses on the page being hidden
        // instead: a page keeps playing beside the address bar or another window.
        bool pauseOnFocusLoss = true;
        // Samples per pixel of the window's anti-aliasing (0: none), where the context allows.
        int multisamples = 4;
        // The world's 3-D pass is drawn at this share of the window's pixels and stretched; the
        // interface stays at the full size. Below 1 the multisampling is the world's own (the
        // window's framebuffer has none, which a stretched copy could not be written to).
        float renderScale = 1.0f;
    };

    // A real screen to open a window on (not SDL's offscreen or dummy drivers); asked once a process.
    static bool DisplayAvailable();
    // A GL context can be made: in a window, or offscreen through EGL when there is no display.
    static bool GraphicsAvailable();
    // The keys that switch between the window and the full screen: F11, Alt+Enter (not held repeats).
    static bool TogglesFullscreen(const SDL_Event& event);

    // What the loop drives: a game session, or a bare scene in tests and tools.
    struct Target {
        engine::Scene* scene = nullptr;
        std::function<void(float dt, float realDt)> step;
        std::function<void(bool paused)> pause;
        std::function<void()> quit;
        std::function<bool()> hasQuit;
    };

    WindowHost();
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // 0 when the run ended normally (and the screenshot, if asked for, was written); 1 when no
    // window or GL context could be made or the screenshot failed. The session has quit either way.
    int Run(GameSession& session, const Options& options);
    int Run(const Target& target, const Options& options);
    // The same, with the target built by `build` on a worker while the window and its GL context are
    // made (nothing it builds may need the context); the browser builds it first. It is built even
    // when the window cannot be opened, so that Close can quit it.
    int Run(const std::function<Target()>& build, const Options& options);

    // The same run a frame at a time, for a platform that calls the host back once per frame (the
    // browser's animation frames); Run is Open, Frame until it returns false, then Close.
    // False when no window or GL context could be made (the session has quit, Close gives 1).
    bool Open(const Target& target, const Options& options);
    bool Open(const std::function<Target()>& build, const Options& options);
    // One frame: events, the game's step, the drawing. False once the run is over.
    bool Frame();
    // Quits the session (which saves) and closes the window; the run's status as Run returns it.
    int Close();
    // The application was sent to the background (the browser's page hidden) or came back.
    void SetPaused(bool value);
    // Frames drawn, and the drawing buffer's and the window's size at the last one.
    long long FramesDrawn() const { return framesDrawn; }
    glm::ivec2 DrawableSize() const { return drawableSize; }
    // The framebuffer size the world was drawn at in the last frame (the drawable's unless scaled).
    glm::ivec2 WorldSize() const { return worldSize; }
    glm::vec2 WindowSize() const { return windowSize; }
    // The window's size when it last was a window, and whether it fills the screen now.
    WindowPlacement Placement() const { return placement; }

    const FrameStats& Stats() const { return stats; }
    // Milliseconds from one stepped frame's start to the next's: how even the pacing is.
    const FrameStats& Intervals() const { return intervals; }
    void ResetStats() {
        stats = FrameStats();
        intervals = FrameStats();
    }
    double SimulatedSeconds() const { return simulatedSeconds; }
    int LastDrawCalls() const { return lastDrawCalls; }

private:
    struct Running;
    // Sleeps off the rest of a frame where nothing else paces the loop.
    void Pace() const;
    // Checks that swaps with an interval wait for the display, else falls back to sleeping.
    void WatchSwap(bool vsynced);
    void SetFullscreen(bool on);
    // Follows the player's resizing of the window (not of the full screen or a maximised window).
    void SeeResize(int width, int height);

    std::unique_ptr<Running> running;
    Target session;
    Options options;
    int exitCode = 0;
    FrameStats stats;
    FrameStats intervals;
    double simulatedSeconds = 0.0;
    int lastDrawCalls = 0;
    long long framesDrawn = 0;
    glm::ivec2 drawableSize{0, 0};
    glm::ivec2 worldSize{0, 0};
    glm::vec2 windowSize{0.0f, 0.0f};
    WindowPlacement placement;
};
