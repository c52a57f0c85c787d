#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

struct Ended {
    bool exited = false;
    int status = -1;
    double simulatedSeconds = -1.0;
};

// Runs the game headless for 2 s with `signal` sent before it starts: blocked across the start, it
// is pending when the game installs its handlers, so the game meets it in its first frame.
Ended RunWithPendingSignal(int signal) {
    const TempDir dir;
    const std::string data = dir.String();
    const std::string report = (dir.Path() / "report.json").string();
    sigset_t block;
    sigset_t previous;
    sigemptyset(&block);
    sigaddset(&block, signal);
    sigprocmask(SIG_BLOCK, &block, &previous);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::vector<const char*> argv = {PYREHUNT_BINARY, "--headless", "--seconds", "2",
                                               "--data-dir",    data.c_str(), "--report",  report.c_str(),
                                               nullptr};
        std::freopen("/dev/null", "w", stderr);
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::kill(pid, signal);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    Ended ended;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return ended;
    ended.exited = WIFEXITED(status);
    ended.status = ended.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_object()) ended.simulatedSeconds = json.value("simulatedSeconds", -1.0);
    return ended;
}

// Closing the terminal, Ctrl+C and a polite kill end the game the normal way (which saves) at the
// next frame.
TEST(QuitSignal, EndingSignalsQuitNormally) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser has no processes or signals; the page saves on hidden and pagehide";
#endif
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const Ended ended = RunWithPendingSignal(signal);
        EXPECT_TRUE(ended.exited);
        EXPECT_EQ(ended.status, 0);
        EXPECT_EQ(ended.simulatedSeconds, 0.0) << "quit before the first frame ran";
    }
}

// A report written into a pipe nobody reads fails as a write, not as the end of the game.
TEST(QuitSignal, ABrokenPipeIsAFailedWrite) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser has no processes or signals; the page saves on hidden and pagehide";
#endif
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    const TempDir dir;
    const std::string data = dir.String();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        std::freopen("/dev/null", "w", stderr);
        const std::vector<const char*> argv = {PYREHUNT_BINARY, "--headless",  "--seconds",
                                               "0.1",           "--data-dir",  data.c_str(),
                                               "--report",      "/dev/stdout", nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
