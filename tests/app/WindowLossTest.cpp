#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

#if __has_include(<X11/Xlib.h>) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#define PYREHUNT_TEST_X11 1
#endif

namespace {

#if defined(PYREHUNT_TEST_X11)

using namespace std::chrono_literals;

// A private X server for one test, on a display number it picks itself, with the test's connection
// to it.
struct PrivateXServer {
    pid_t pid = -1;
    std::string display;
    Display* connection = nullptr;

    // False when there is no Xvfb to start. Another server starting at the same moment elsewhere on
    // the machine can leave a fresh one unreachable: then it is stopped and another started, and
    // `connection` stays null only if none took a connection.
    bool Start() {
        for (int attempt = 0; attempt < 3 && connection == nullptr; ++attempt) {
            Stop();
            if (!Launch()) return false;
            // A loaded machine may keep a fresh server from taking connections for a moment.
            for (int i = 0; i < 200 && connection == nullptr; ++i) {
                connection = XOpenDisplay(display.c_str());
                if (connection == nullptr) std::this_thread::sleep_for(50ms);
            }
        }
        return true;
    }
    ~PrivateXServer() { Stop(); }

private:
    bool Launch() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "540x960x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n <= 0) return false;
        display = ":" + std::to_string(std::atoi(buffer));
        return true;
    }
    void Stop() {
        if (connection != nullptr) XCloseDisplay(connection);
        connection = nullptr;
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};

Window FindWindow(Display* x, Window under, const char* name) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, under, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* title = nullptr;
        if (XFetchName(x, children[i], &title) != 0 && title != nullptr) {
            if (std::string(title) == name) found = children[i];
            XFree(title);
        }
        if (found == 0) found = FindWindow(x, children[i], name);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The game under test: killed and reaped however the test ends, so that a failed check never leaves
// it running (and holding the test's output open) for its whole session.
struct GameProcess {
    pid_t pid = -1;

    bool WaitForExit(int& status, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    ~GameProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Another program (a window manager's kill, `xdotool windowclose`) destroys the game's window: the
// game saves and ends as on a close request, with no X error, and says sound is off in one line.
TEST(WindowLoss, AWindowDestroyedFromOutsideSavesAndEndsNormally) {
    PrivateXServer server;
    if (!server.Start()) GTEST_SKIP() << "no Xvfb to open a window on";
    ASSERT_NE(server.connection, nullptr) << "the private X server took no connection";
    const TempDir dir;
    const std::string errors = (dir.Path() / "stderr.txt").string();
    GameProcess game;
    game.pid = fork();
    if (game.pid == 0) {
        setenv("DISPLAY", server.display.c_str(), 1);
        const int out = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 2);
        execl(PYREHUNT_BINARY, PYREHUNT_BINARY, "--seconds", "120", "--data-dir", dir.String().c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // A loaded machine may keep the game from opening its window for a while: the wait is long, and
    // ends as soon as the window shows.
    Display* x = server.connection;
    Window window = 0;
    for (int i = 0; i < 1200 && window == 0; ++i) {
        window = FindWindow(x, DefaultRootWindow(x), "Pyrehunt");
        if (window == 0) std::this_thread::sleep_for(50ms);
    }
    ASSERT_NE(window, 0u) << "the game opened no window";
    // Past loading (so that there is a record to save), with room for a busy machine. The test takes a
    // few seconds: it starts an X server and the whole game in a real window.
    std::this_thread::sleep_for(2500ms);
    XDestroyWindow(x, window);
    XFlush(x);
    int status = 0;
    ASSERT_TRUE(game.WaitForExit(status, 60s)) << "the game kept running without its window";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    engine::PrefStore prefs(dir.Path());
    EXPECT_NE(prefs.Get("_playerSave_template"), "") << "nothing was saved";
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("X Error"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("ALSA lib"), std::string::npos) << text.str();
}

#endif

}  // namespace
