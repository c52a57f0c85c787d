#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game's executable beside this benchmark's.
fs::path GameExecutable() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path() / "pyrehunt";
}

// Launch of the real executable to its first picture on disk: the process started with
// `--screenshot FILE --at 0`, timed until the PNG is renamed into place (which the game does right
// after reading back its first drawn frame). The exit after it (saving, tearing down) is not timed.
// Arg 0 starts a new game in a fresh folder, arg 1 a returning player's (the folder of an earlier
// launch). Under a display server (xvfb-run) the game opens a real window; without one, offscreen.
void BM_LaunchToFirstPicture(benchmark::State& state) {
    const fs::path game = GameExecutable();
    if (!fs::exists(game)) {
        state.SkipWithError("no pyrehunt beside the benchmark");
        return;
    }
    const bool returning = state.range(0) == 1;
    std::string pattern = (fs::temp_directory_path() / "pyrehunt-launch-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    const fs::path shot = folder / "first.png";
    const fs::path data = folder / "data";
    auto launch = [&](bool timed) -> bool {
        std::error_code ignored;
        fs::remove(shot, ignored);
        if (!returning) fs::remove_all(data, ignored);
        const int watch = inotify_init1(IN_CLOEXEC);
        if (watch < 0 || inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            if (watch >= 0) close(watch);
            return false;
        }
        std::vector<std::string> args = {game.string(), "--screenshot", shot.string(), "--at",
                                         "0",           "--data-dir",   data.string()};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            close(watch);
            return false;
        }
        // The picture is written beside its name and renamed over it: wait for that name.
        bool seen = false;
        alignas(inotify_event) char buffer[4096];
        while (!seen) {
            const ssize_t n = read(watch, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && shot.filename() == event->name && fs::exists(shot)) seen = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        const auto end = std::chrono::steady_clock::now();
        close(watch);
        int status = 0;
        waitpid(pid, &status, 0);
        if (timed) state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        return seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // One launch first, untimed: the executable and its libraries in the page cache, and for a
    // returning player a save to return to.
    if (!launch(false)) {
        state.SkipWithError("the game did not write its first picture");
    } else {
        for (auto _ : state) {
            if (!launch(true)) {
                state.SkipWithError("the game did not write its first picture");
                break;
            }
        }
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_LaunchToFirstPicture)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The screenshot's encode alone, which the first picture waits for: a phone-sized frame of flat
// panels with a soft vertical shade and a few hard edges, as the loading screen and the hub draw.
void BM_ScreenshotPng(benchmark::State& state) {
    const int width = 540, height = 960;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const bool panel = (x / 90 + y / 120) % 3 == 0;
            p[0] = static_cast<std::uint8_t>(panel ? 240 : 40 + y / 8);
            p[1] = static_cast<std::uint8_t>(panel ? 140 : 30 + y / 16);
            p[2] = static_cast<std::uint8_t>(panel ? 40 : 70);
            p[3] = 255;
        }
    }
    const fs::path shot = fs::temp_directory_path() / ("pyrehunt-png-" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        if (!engine::PngWriter::Write(shot.string(), width, height, rgba)) {
            state.SkipWithError("the picture was not written");
            break;
        }
    }
    std::error_code ignored;
    fs::remove(shot, ignored);
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond);

}  // namespace
