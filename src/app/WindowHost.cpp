#include "app/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include <SDL.h>

#include "app/GameSession.h"
#include "app/QuitSignal.h"
#include "app/X11WindowWatch.h"
#include "engine/audio/AudioOutput.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"

namespace {

// Null, which SDL returns while no video driver is running, counts as no real driver.
bool IsRealDriver(const char* driver) {
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Before SDL's video starts, which is when it picks GLX or EGL for X11: EGL, because SDL's GLX path
// makes and drops a context of its own to read the extensions, and a software driver compiles its
// shaders for each context made current (a third of a windowed launch). The environment's
// SDL_VIDEO_X11_FORCE_EGL still decides.
void PreferEgl() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

// The window and its GL context: GL 3.3 core first, then GLES 3.0; multisampled when possible.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string problem;  // why Open failed, for the caller to log

    bool Open(const WindowHost::Options& options, const WindowPlacement& placement, bool hidden) {
        if (OpenWith(options, placement, hidden)) return true;
        // EGL on X11 gave no context: SDL's video again, through GLX.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver != nullptr && std::strcmp(driver, "x11") == 0 &&
            SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
            SDL_VideoQuit();
            if (SDL_VideoInit(nullptr) == 0 && OpenWith(options, placement, hidden)) return true;
        }
        problem = std::string("Window: no OpenGL 3.3 or OpenGL ES 3.0 context (") + SDL_GetError() + ")";
        return false;
    }
    bool OpenWith(const WindowHost::Options& options, const WindowPlacement& placement, bool hidden) {
        const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                             (placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        struct Attempt {
            int profile, major, minor, samples;
        };
        const int samples = options.renderScale < 1.0f ? 0 : options.multisamples;
        const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, samples},
                                    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0},
                                    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, samples},
                                    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0}};
        for (const Attempt& a : attempts) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
            window = SDL_CreateWindow("Pyrehunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      placement.size.x, placement.size.y, flags);
            if (window == nullptr) continue;
            context = SDL_GL_CreateContext(window);
            if (context != nullptr) return true;
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        return false;
    }
    ~GlWindow() {
        if (context != nullptr) SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
    }
    glm::vec2 Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    }
    glm::ivec2 Drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {std::max(w, 1), std::max(h, 1)};
    }
};

#ifndef __EMSCRIPTEN__
// The window's size, shrunk to the display's usable area (without panels and docks) when it is larger;
// `note` says so.
glm::ivec2 FittedToDisplay(glm::ivec2 size, std::string& note) {
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0) return size;
    const glm::ivec2 fitted = WindowPlacement::Fitted(size, {room.w, room.h});
    if (fitted != size)
        note = "Window: " + WindowPlacement::SizeText(size) + " is larger than the screen (" +
               WindowPlacement::SizeText({room.w, room.h}) + " usable); opening " + WindowPlacement::SizeText(fitted);
    return fitted;
}
#endif

}  // namespace

bool WindowHost::TogglesFullscreen(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT) != 0);
}

bool WindowHost::DisplayAvailable() {
    // Probed once a process: starting SDL's video to ask costs a launch several milliseconds, and
    // the launch asks before the session is built and again when the window opens. A display that
    // answers keeps the video started for the window (SDL_Init then only counts it once more; the
    // window's SDL_Quit ends it).
    static const bool available = [] {
#if defined(__linux__) && !defined(__ANDROID__)
        // Without either variable there is no desktop session; asking SDL would only make its Wayland
        // backend complain on stderr.
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
#endif
        PreferEgl();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        const bool real = IsRealDriver(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
        if (!real) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return real;
    }();
    return available;
}

bool WindowHost::GraphicsAvailable() {
    if (!DisplayAvailable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    bool ok = false;
    PreferEgl();
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        GlWindow window;
        ok = window.Open(Options{}, WindowPlacement{}, true);
        if (!ok) engine::Log::Error(window.problem);
    }
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ok;
}

// The lambdas hold the session by reference, which is enough because the Target is used only until
// the inner Run returns.
int WindowHost::Run(GameSession& session, const Options& options) {
    Target target;
    target.scene = &session.Scene();
    target.step = [&session](float dt, float realDt) { session.Step(dt, realDt); };
    target.pause = [&session](bool paused) { session.Pause(paused); };
    target.quit = [&session] { session.Quit(); };
    target.hasQuit = [&session] { return session.HasQuit(); };
    return Run(target, options);
}

struct WindowHost::Running {
    X11WindowWatch watch;  // declared first: it must outlive the window
    GlWindow window;
    std::unique_ptr<engine::Renderer> renderer;
    engine::SdlInput input;
    bool display = false;
    bool screenshot = false;
    int appliedSwap = -2;
    int swap = 0;
    double refreshHz = 0.0;         // the display's, 0 when it does not say
    bool swapWaitsNot = false;      // the driver took a swap interval but its swaps did not wait
    int swapSamples = 0, swapFast = 0;
    std::chrono::steady_clock::time_point lastSwap;
    std::chrono::steady_clock::time_point nextFrame;  // the sleep fallback's grid
    bool exposed = false;
    bool paused = false;
    bool minimised = false;
    bool shotDone = false;
    long long shotFrame = -1;
    long long frame = 0;
    std::chrono::steady_clock::time_point previous;
    std::chrono::steady_clock::time_point frameStart;
};

WindowHost::WindowHost() = default;
WindowHost::~WindowHost() = default;

int WindowHost::Run(const Target& target, const Options& runOptions) {
    return Run([&target] { return target; }, runOptions);
}

int WindowHost::Run(const std::function<Target()>& build, const Options& runOptions) {
    if (!Open(build, runOptions)) return Close();
    while (Frame())
        Pace();
    return Close();
}

bool WindowHost::Open(const Target& target, const Options& runOptions) {
    return Open([&target] { return target; }, runOptions);
}

bool WindowHost::Open(const std::function<Target()>& build, const Options& runOptions) {
    options = runOptions;
    exitCode = 0;
    // What needs no GL context (the target, and the renderer's fonts, glyphs and shapes) is made on a
    // worker while this thread starts SDL's video and makes the window and its context, which is
    // most of a launch; the browser has no threads and makes it first.
    struct Made {
        Target target;
        std::unique_ptr<engine::Renderer> renderer;
    };
    auto make = [&build] { return Made{build(), std::make_unique<engine::Renderer>()}; };
#ifdef __EMSCRIPTEN__
    Made madeHere = make();
    auto take = [&] { return std::move(madeHere); };
#else
    std::future<Made> made;
    try {
        made = std::async(std::launch::async, make);
    } catch (const std::system_error&) {
        made = std::async(std::launch::deferred, make);  // no thread to spare: made at the join
    }
    auto take = [&] { return made.get(); };
#endif
    // Logged only after the worker is done: the log is written from one thread at a time.
    std::string problem, note;
    const bool screenshot = !options.screenshotFile.empty();
    const bool display = DisplayAvailable();
    bool ok = true;
    if (!display) {
        if (!screenshot) {
            problem = "Window: no display to open a window on";
            ok = false;
        }
        // Nothing to show: draw into SDL's offscreen window, which Mesa serves through EGL.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    PreferEgl();
    if (ok && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        problem = std::string("Window: SDL does not start (") + SDL_GetError() + ")";
        ok = false;
    }
    if (ok) {
        running = std::make_unique<Running>();
        placement.size = {options.width, options.height};
        placement.fullscreen = options.fullscreen;
#ifndef __EMSCRIPTEN__
        // The page sizes the browser's canvas itself.
        if (display) placement.size = FittedToDisplay(placement.size, note);
#endif
        ok = running->window.Open(options, placement, !display);
        if (!ok) problem = running->window.problem;
    }
    Made built = take();
    session = std::move(built.target);
    if (!note.empty()) engine::Log::Warning(note);
    if (!ok) {
        if (!problem.empty()) engine::Log::Error(problem);
        exitCode = 1;
        return false;
    }
    Running& r = *running;
    r.display = display;
    r.screenshot = screenshot;
    r.renderer = std::move(built.renderer);
    if (!r.renderer->Init()) {
        exitCode = 1;
        return false;
    }
    r.renderer->SetWorldScale(options.renderScale, options.multisamples);
    r.watch.Watch(r.window.window);
    SDL_DisplayMode mode{};
    const int displayIndex = SDL_GetWindowDisplayIndex(r.window.window);
    if (display && displayIndex >= 0 && SDL_GetCurrentDisplayMode(displayIndex, &mode) == 0) {
        r.refreshHz = mode.refresh_rate;
    }
    engine::Haptics::UsePlatformBackend();
    r.shotFrame = screenshot ? std::llround(options.screenshotAt / engine::Clock::kFixedStep) : -1;
    r.previous = std::chrono::steady_clock::now();
    return true;
}

void WindowHost::SetPaused(bool value) {
    if (!running || running->paused == value || session.hasQuit()) return;
    running->paused = value;
    session.pause(value);
}

bool WindowHost::Frame() {
    if (!running || session.hasQuit()) return false;
    Running& r = *running;
    engine::Scene& scene = *session.scene;
    SDL_Event event;
    bool quitAsked = QuitSignal::Requested();
    while (SDL_PollEvent(&event)) {
        r.watch.See(event);
        if (options.eventHook && options.eventHook(event)) continue;
#ifndef __EMSCRIPTEN__
        // The page has its own full-screen button, and the browser its own F11.
        if (TogglesFullscreen(event)) {
            SetFullscreen(!placement.fullscreen);
            continue;
        }
#endif
        if (event.type == SDL_QUIT) quitAsked = true;
        if (event.type == SDL_WINDOWEVENT) {
            const auto e = event.window.event;
            const bool focusLost = e == SDL_WINDOWEVENT_FOCUS_LOST && options.pauseOnFocusLoss;
            const bool focusBack = e == SDL_WINDOWEVENT_FOCUS_GAINED && options.pauseOnFocusLoss;
            const bool away = focusLost || e == SDL_WINDOWEVENT_MINIMIZED;
            const bool back = focusBack || e == SDL_WINDOWEVENT_RESTORED;
            if (e == SDL_WINDOWEVENT_MINIMIZED) r.minimised = true;
            if (e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED) r.exposed = true;
            if (e == SDL_WINDOWEVENT_SIZE_CHANGED) SeeResize(event.window.data1, event.window.data2);
            if (e == SDL_WINDOWEVENT_RESTORED) r.minimised = false;
            if (away && r.display) {
                SetPaused(true);
            } else if (back) {
                SetPaused(false);
            }
        }
        if (engine::InputSystem* system = engine::InputSystem::Of(scene)) {
            r.input.Translate(event, r.window.Size(), *system);
        }
    }
    // However the window goes away, the game ends as on a close request, which saves.
    if (quitAsked || r.watch.WindowLost()) return false;

    // The game's wishes, applied when they change. The browser paces frames itself, by its
    // animation frames: a swap interval there would switch emscripten's loop to unpaced timers.
    // On the desktop a frame rate that the display's refresh is a whole multiple of is paced by the
    // swap interval (evenly, and without waking early), else by sleeping.
    const engine::ApplicationSettings& app = scene.Application();
    r.swap = 0;
#ifndef __EMSCRIPTEN__
    if (!r.screenshot && !r.swapWaitsNot) {
        if (app.vSyncCount > 0) {
            r.swap = app.vSyncCount;
        } else if (app.targetFrameRate > 0 && r.refreshHz > 0.0) {
            const double ratio = r.refreshHz / app.targetFrameRate;
            const long whole = std::lround(ratio);
            if (whole >= 1 && whole <= 4 && std::abs(ratio - static_cast<double>(whole)) < 0.05 * whole) {
                r.swap = static_cast<int>(whole);
            }
        }
    }
    if (r.swap != r.appliedSwap) {
        if (SDL_GL_SetSwapInterval(r.swap) != 0 && r.swap != 0) {
            r.swapWaitsNot = true;
            r.swap = 0;
            SDL_GL_SetSwapInterval(0);
        }
        r.appliedSwap = r.swap;
        r.swapSamples = r.swapFast = 0;
    }
#endif

    windowSize = r.window.Size();
    engine::Screen::SetSize(static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));

    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    r.frameStart = now;
    const float fixed = engine::Clock::kFixedStep;
    const float real = std::chrono::duration<float>(now - r.previous).count();
    r.previous = now;
    // Screenshots step a fixed 1/60 s so the picture shows the asked game time exactly.
    const float dt = r.screenshot ? fixed : std::clamp(real, 0.0f, 0.1f);
    // A paused game stands still; it is drawn (a window wants its picture) but not stepped.
    if (!r.paused) {
        session.step(dt, r.screenshot ? fixed : real);
        simulatedSeconds = scene.Time().Time();
        ++r.frame;
    }
    if (session.hasQuit()) return false;
    engine::AudioOutput::Instance().Pump();

    // A paused or hidden game draws nothing; a paused window is drawn again only when it needs its
    // picture back (shown again, resized).
    const bool shotNow = r.screenshot && !r.shotDone && r.frame >= r.shotFrame;
    const bool draw = shotNow || (!r.minimised && (!r.paused || r.exposed || framesDrawn == 0));
    r.exposed = false;
    if (draw) {
        drawableSize = r.window.Drawable();
        r.renderer->Render(scene, windowSize, drawableSize);
        lastDrawCalls = r.renderer->DrawCalls();
        worldSize = r.renderer->WorldSize();
        if (shotNow) {
            r.shotDone = true;
            if (!r.renderer->Screenshot(options.screenshotFile, drawableSize)) exitCode = 1;
        }
        SDL_GL_SwapWindow(r.window.window);
        WatchSwap(r.swap > 0 && !r.paused);
        // The audio device opens with the second picture, so the first shows sooner (a browser shows
        // a frame only once its task has ended, and making its audio context takes tens of
        // milliseconds); a screenshot run stays quiet.
        if (framesDrawn++ == 1 && !r.screenshot) engine::AudioOutput::Instance().Open();
    }
    // A frame's time is the step and its drawing; the frame rate counts the waits too.
    if (!r.paused) {
        stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
        stats.AddElapsed(std::max(real, 0.0f));
        if (r.frame > 1) intervals.Add(1000.0 * std::max(real, 0.0f));
    }
    return !(r.shotDone || (options.seconds && simulatedSeconds + 1e-6 >= *options.seconds));
}

void WindowHost::SetFullscreen(bool on) {
    SDL_Window* window = running->window.window;
    if (on) SeeResize(static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        const std::string way = on ? "go to" : "leave";
        engine::Log::Warning("Window: cannot " + way + " the full screen (" + SDL_GetError() + ")");
        return;
    }
    placement.fullscreen = on;
    // Not every window manager gives the window its size back.
    if (!on) SDL_SetWindowSize(window, placement.size.x, placement.size.y);
}

void WindowHost::SeeResize(int width, int height) {
    const Uint32 flags = SDL_GetWindowFlags(running->window.window);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    if (width > 0 && height > 0) placement.size = {width, height};
}

void WindowHost::WatchSwap(bool vsynced) {
    // Some drivers take a swap interval and still return at once (no compositor, a virtual
    // display): when most of the first swaps come back in under half a refresh, sleep instead.
    Running& r = *running;
    const auto now = std::chrono::steady_clock::now();
    const double since = std::chrono::duration<double>(now - r.lastSwap).count();
    r.lastSwap = now;
    if (!vsynced || r.swapSamples >= 40) return;
    const double period = static_cast<double>(r.swap) / (r.refreshHz > 0.0 ? r.refreshHz : 60.0);
    if (++r.swapSamples == 1) return;  // the first interval includes the loading
    if (since < 0.5 * period) ++r.swapFast;
    if (r.swapSamples == 40 && r.swapFast > 20) {
        engine::Log::Info("Window: the swap interval does not pace frames here; sleeping instead");
        r.swapWaitsNot = true;
    }
}

void WindowHost::Pace() const {
    Running& r = *running;
    const engine::ApplicationSettings& app = session.scene->Application();
    using Clock = std::chrono::steady_clock;
    if (r.screenshot) return;
    if (r.minimised || r.paused) {
        // Nothing is drawn: wake a few times a second for events only.
        std::this_thread::sleep_for(std::chrono::milliseconds(r.minimised ? 50 : 16));
        r.nextFrame = Clock::now();
        return;
    }
    if (r.swap > 0) return;  // the swap waited for the display
    const double rate = app.targetFrameRate > 0 ? app.targetFrameRate
                        : app.vSyncCount > 0    ? (r.refreshHz > 0.0 ? r.refreshHz : 60.0)
                                                : 0.0;
    if (rate <= 0.0) return;
    // Frames on a fixed grid (a late one does not push the rest later, a slow sleep does not shorten
    // the next frame); sleep to a millisecond before the mark, then yield to it.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    const auto now = Clock::now();
    r.nextFrame += period;
    if (r.nextFrame < now - period || r.nextFrame > now + 2 * period) r.nextFrame = now + period / 2;
    if (r.nextFrame <= now) return;
    if (r.nextFrame - now > std::chrono::milliseconds(2)) {
        std::this_thread::sleep_until(r.nextFrame - std::chrono::milliseconds(1));
    }
    while (Clock::now() < r.nextFrame) std::this_thread::yield();
}

int WindowHost::Close() {
    if (session.quit) session.quit();
    if (running) {
        running->renderer.reset();
        engine::AudioOutput::Instance().Close();
        running.reset();
    }
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return exitCode;
}
