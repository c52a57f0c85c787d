#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/WindowHost.h"
#include "engine/scene/Scene.h"

// The browser has no processes to fork, and its host builds the target before the window anyway.
#if !defined(__EMSCRIPTEN__)

namespace {

constexpr int kDisplayHere = 77;
constexpr int kBuilt = 1, kQuitOnce = 2, kFailed = 4;

struct NoWindowCase {
    const char* name;
    const char* videoDriver;  // SDL_VIDEODRIVER in the child, or null
    bool screenshot;          // asks for a picture, which would otherwise open an offscreen window
};

// In a child without a display: the target is built by the host, which cannot open its window.
// The exit code holds what happened to the target.
int RunWithoutWindow(const NoWindowCase& c) {
    const pid_t child = fork();
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (c.videoDriver != nullptr) setenv("SDL_VIDEODRIVER", c.videoDriver, 1);
        // Asked once a process: the parent may have asked with a display.
        if (WindowHost::DisplayAvailable()) _exit(kDisplayHere);
        engine::Scene scene;
        bool built = false;
        int quits = 0;
        bool quit = false;
        WindowHost::Options options;
        if (c.screenshot) options.screenshotFile = "/nonexistent/pyrehunt-never.png";
        WindowHost host;
        const int status = host.Run(
            std::function<WindowHost::Target()>([&] {
                built = true;
                WindowHost::Target target;
                target.scene = &scene;
                target.step = [](float, float) {};
                target.pause = [](bool) {};
                target.quit = [&] {
                    ++quits;
                    quit = true;
                };
                target.hasQuit = [&] { return quit; };
                return target;
            }),
            options);
        _exit((built ? kBuilt : 0) | (quits == 1 ? kQuitOnce : 0) | (status == 1 ? kFailed : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The target is built beside the window's opening; when the window cannot be opened the run still
// waits for it and quits it (a game saves on quitting), and says it failed.
TEST(WindowHostBuild, ATargetWhoseWindowCannotOpenIsStillBuiltAndQuitOnce) {
    const NoWindowCase cases[] = {
        {"no display and no picture asked for", nullptr, false},
        {"SDL's video does not start", "no-such-driver", true},
    };
    for (const NoWindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = RunWithoutWindow(c);
        if (code == kDisplayHere) GTEST_SKIP() << "this process saw a display before the child was made";
        EXPECT_EQ(code, kBuilt | kQuitOnce | kFailed);
    }
}

}  // namespace

#endif
