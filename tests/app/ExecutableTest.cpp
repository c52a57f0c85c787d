#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/FolderLock.h"
#include "support/TempDir.h"

namespace {

int RunGame(const std::string& arguments) {
    const std::string command = std::string(PYREHUNT_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The raw status packs more than the exit code; on Linux an exit with 2 arrives as 512. A
    // process that did not exit normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, BadOptionsExitWithStatusTwo) {
    EXPECT_EQ(RunGame("--no-such-option"), 2);
    EXPECT_EQ(RunGame("--seconds abc"), 2);
    EXPECT_EQ(RunGame("--at 5"), 2);
    EXPECT_EQ(RunGame("--headless --seconds 1e30"), 2);
    EXPECT_EQ(RunGame("--headless --seconds 1 --input /no/such/script.txt"), 2);
    // This input never ends, so the game has to give up by itself instead of reading to the end.
    EXPECT_EQ(RunGame("--headless --seconds 1 --input /dev/zero"), 2);
    EXPECT_EQ(RunGame("--help"), 0);
    EXPECT_EQ(RunGame("--version"), 0);
}

TEST(Executable, HeadlessRunSavesAndReports) {
    const TempDir dir;
    const std::string report = (dir.Path() / "report.json").string();
    ASSERT_EQ(RunGame("--headless --seconds 3 --data-dir " + dir.String() + " --report " + report), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.sqlite3"));
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    // Three simulated seconds at 60 frames each make 180, however fast the machine is.
    EXPECT_EQ(json["frames"], 180);
    EXPECT_DOUBLE_EQ(json["simulatedSeconds"].get<double>(), 3.0);
    for (const char* key : {"p50", "p95", "max"}) {
        EXPECT_TRUE(json["frameMs"][key].is_number()) << key;
    }
    EXPECT_GT(json["fps"].get<double>(), 0.0);
    EXPECT_TRUE(json["panels"].is_array());
    EXPECT_EQ(json["player"]["worldType"], "Tutorial");
    EXPECT_EQ(json["player"]["worldLevel"], 1);
    EXPECT_EQ(json["player"]["coins"], 0);
}

// With no display only a run that asked to play without one starts, and an autopilot run without
// --data-dir plays in a scratch folder (removed at exit), never in the player's real save. The
// headless row shows that the check would see a write to the real save.
TEST(Executable, FirstRunWithoutADisplay) {
    struct Case {
        const char* arguments;
        int status;
        const char* said;  // on stderr
        bool writesRealSave;
    };
    const Case cases[] = {
        {"--seconds 1", 4, "no display found", false},
        {"--seconds 1 --autoplay", 0, "the real save is left alone", false},
        {"--seconds 1 --headless --autoplay", 0, "the real save is left alone", false},
        {"--seconds 1 --headless", 0, "", true},
    };
    for (const Case& c : cases) {
        const TempDir home;
        const auto tmp = home.Path() / "tmp";
        std::filesystem::create_directories(tmp);
        const auto err = home.Path() / "stderr.txt";
        // SDL puts the user data folder under XDG_DATA_HOME; the scratch folder goes under TMPDIR.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + home.String() +
                                    " XDG_DATA_HOME=" + home.String() + " TMPDIR=" + tmp.string() + " " +
                                    PYREHUNT_BINARY + " " + c.arguments + " >/dev/null 2>" + err.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.arguments;
        std::ifstream in(err);
        const std::string said(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(said.find(c.said), std::string::npos) << c.arguments << ": " << said;
        EXPECT_EQ(std::filesystem::exists(home.Path() / "Pyrehunt" / "Pyrehunt" / "prefs.sqlite3"),
                  c.writesRealSave)
            << c.arguments;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << c.arguments;
    }
}

// A second game on a data folder that a running game holds refuses to start instead of racing it.
TEST(Executable, ASecondGameOnTheSameFolderRefusesToStart) {
    const TempDir dir;
    // The test holds the folder lock itself in place of a running game, and keeps it until the
    // test ends.
    const engine::FolderLock running(dir.Path());
    ASSERT_TRUE(running.Held());
    EXPECT_EQ(RunGame("--headless --seconds 1 --data-dir " + dir.String()), 3);
    // The refusal must come before the store is opened, so no database file appears.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite3"));
}

// A run whose progress never reached the store says so in its exit status.
TEST(Executable, ARunThatCouldNotSaveExitsWithStatusOne) {
    const TempDir dir;
    // A table that is not the game's is read and never written.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT, value TEXT, extra INT)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(RunGame("--headless --seconds 1 --data-dir " + dir.String()), 1);
}

// A damaged store stops nothing: it is moved aside as it was and the run saves into a fresh one.
TEST(Executable, ADamagedStoreIsMovedAsideAndTheRunSaves) {
    const TempDir dir;
    const std::string garbage(4096, 'g');
    std::ofstream(dir.Path() / "prefs.sqlite3") << garbage;
    EXPECT_EQ(RunGame("--headless --seconds 3 --data-dir " + dir.String()), 0);
    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        if (entry.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) != 0) continue;
        ++moved;
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
    EXPECT_EQ(moved, 1);
}

// A lock file that cannot be opened leaves the folder unguarded; the game refuses it as it refuses
// a held lock.
TEST(Executable, AnUnopenableLockFileRefusesToStart) {
    const TempDir dir;
    std::filesystem::create_directories(dir.Path() / "prefs.lock");
    EXPECT_EQ(RunGame("--headless --seconds 1 --data-dir " + dir.String()), 3);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite3"));
}

}  // namespace
