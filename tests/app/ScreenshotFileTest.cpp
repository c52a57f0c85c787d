#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/PngWriter.h"
#include "support/TempDir.h"

namespace {

// A picture that compresses badly, so its PNG is several kilobytes.
std::vector<std::uint8_t> Noise(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : rgba) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return rgba;
}

// Writes the picture in a child whose files may grow to at most `limitBytes` (a full disk as the
// writer meets it); answers whether the writer said it succeeded.
bool WriteWithFileLimit(const std::filesystem::path& path, rlim_t limitBytes) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(engine::PngWriter::Write(path.string(), 64, 64, Noise(64, 64)) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A screenshot that does not fit is reported as failed and leaves no cut-off picture, not even over
// an older one; one that fits replaces the older one whole.
TEST(ScreenshotFile, AFullDiskIsAFailureAndLeavesNoCutOffPicture) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the wasm file system has no processes or file size limits";
#endif
    const TempDir dir;
    const auto path = dir.Path() / "shot.png";
    std::ofstream(path) << "older picture";
    EXPECT_FALSE(WriteWithFileLimit(path, 1000));
    std::ifstream older(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older picture");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png.partial"));

    EXPECT_TRUE(WriteWithFileLimit(path, 1 << 20));
    std::ifstream whole(path, std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(whole), {});
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
