/*
 * Checks the two sources of player input: pointer scripts, which turn lines of time, phase and
 * position into ordered entries, and the virtual stick, which merges keys and a gamepad into one
 * direction. The parser skips a bad line, logs it with its number and goes on, so the tests swap
 * the log sink to read the messages. The sink is global and writes into a local vector, so each
 * test puts the previous one back before it asserts anything. Loading from disk is tested apart
 * from parsing, with paths that must be refused before their content is read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "support/TempDir.h"

#include "engine/input/InputScript.h"
#include "engine/input/VirtualStick.h"
#include "engine/log/Log.h"

namespace {

using engine::InputScript;
using engine::PointerPhase;

// Good means that the line causes no log message. Blank lines and comments are good too, though
// they yield no entry.
struct ScriptLine {
    const char* text;
    bool good;
};

// One script of good and bad lines, numbered from 1 in this order.
const std::vector<ScriptLine> kLines = {
    {"0 down 540 300", true},  {"0.25   move\t600.5 310", true}, {"", true},  // blank: skipped silently
    {"# comment", true},       {"0.5 up 600 310\r", true},       {"1 press 10 10", false},
    {"1 down 10", false},      {"1 down 10 10 10", false},       {"x down 10 10", false},
    {"-1 down 10 10", false},  {"1 down 10 y", false},           {"1 down nan 10", false},
    {"1.5.2 up 10 10", false}, {"2 DOWN 10 10", false},          {"3 down 1e2 2E1", true},
    {"4 move 1e39 10", false},  // beyond float range: the hero's input would be infinite
};

// The table holds ten bad lines, which is just as many as the parser names one by one. An eleventh
// would be folded into the summary line, and the search for its number would fail.
TEST(InputScriptTest, ParsesGoodLinesAndLogsEachBadOneWithItsNumber) {
    std::string text;
    for (const ScriptLine& line : kLines)
        text += std::string(line.text) + "\n";
    std::vector<std::string> logged;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view l) { logged.emplace_back(l); });
    const InputScript script = InputScript::Parse(text);
    // Restored before the first ASSERT, which may leave the function while the sink still points
    // at the local vector.
    engine::Log::SetSink(previous);

    std::vector<std::string> expectedNumbers;
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        if (!kLines[i].good) expectedNumbers.push_back("line " + std::to_string(i + 1) + ":");
    }
    ASSERT_EQ(logged.size(), expectedNumbers.size());
    for (std::size_t i = 0; i < logged.size(); ++i)
        EXPECT_NE(logged[i].find(expectedNumbers[i]), std::string::npos) << logged[i];
    EXPECT_EQ(script.BadLines(), static_cast<int>(expectedNumbers.size()));

    const auto& e = script.Entries();
    // Six lines are good, but the blank one and the comment give no entry, which leaves four.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].phase, PointerPhase::Down);
    EXPECT_EQ(e[0].position, glm::vec2(540, 300));
    EXPECT_EQ(e[1].phase, PointerPhase::Move);
    EXPECT_DOUBLE_EQ(e[1].time, 0.25);
    EXPECT_EQ(e[1].position, glm::vec2(600.5f, 310));
    // This line ends in a carriage return, which must not spoil its last number.
    EXPECT_EQ(e[2].phase, PointerPhase::Up);
    // Exponents are accepted in either case: 1e2 is 100 and 2E1 is 20.
    EXPECT_EQ(e[3].position, glm::vec2(100, 20));
}

// The sort has to be stable: down and move share the time 0.5, and swapping them would move the
// pointer before it is pressed.
TEST(InputScriptTest, EventsRunInTimeOrderKeepingFileOrderForEqualTimes) {
    const InputScript script = InputScript::Parse("1 up 3 3\n0.5 down 1 1\n0.5 move 2 2\n0 move 9 9");
    const auto& e = script.Entries();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].position, glm::vec2(9, 9));
    EXPECT_EQ(e[1].position, glm::vec2(1, 1));
    EXPECT_EQ(e[2].position, glm::vec2(2, 2));
    EXPECT_EQ(e[3].position, glm::vec2(3, 3));
}

// A byte-order mark before the first line (as some editors write UTF-8) does not cost the first event.
TEST(InputScriptTest, AByteOrderMarkIsNoPartOfTheFirstLine) {
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows; joined, the 0 of the first line would become part of the last escape.
    const InputScript script = InputScript::Parse(
        "\xEF\xBB\xBF"
        "0 down 5 6\r\n1 up 5 6\r\n");
    const auto& e = script.Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].position, glm::vec2(5, 6));
}

// Direction and held are the expected results. Held is separate because opposite keys give a zero
// direction while the stick is still held.
struct StickCase {
    const char* name;
    std::vector<engine::VirtualStick::Key> keys;
    glm::vec2 gamepad;
    glm::vec2 direction;
    bool held;
};

// Test names and failure messages show the case by its name.
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name;
}

class StickTable : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTable, KeysAndTheLeftStickGiveOneDirection) {
    const StickCase& c = GetParam();
    engine::VirtualStick stick;
    for (auto key : c.keys)
        stick.SetKey(key, true);
    stick.SetGamepad(c.gamepad);
    // The expected diagonals are rounded to five digits, hence the tolerance.
    EXPECT_NEAR(stick.Direction().x, c.direction.x, 1e-4f);
    EXPECT_NEAR(stick.Direction().y, c.direction.y, 1e-4f);
    EXPECT_EQ(stick.Held(), c.held);
    // The first call reports the press and uses it up, so the second must return false even while
    // the key stays down.
    EXPECT_EQ(stick.TakePress(), c.held);
    EXPECT_FALSE(stick.TakePress());
}

using Key = engine::VirtualStick::Key;
// With a key down the gamepad is ignored. Without one, a small tilt such as (0.1, 0.1) counts as
// nothing, (0, -0.5) passes unscaled, and the corner (1, 1), about 1.41 long, is cut to length 1.
// The case names become test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Inputs, StickTable,
    ::testing::Values(StickCase{"Nothing", {}, {0, 0}, {0, 0}, false},
                      StickCase{"Up", {Key::Up}, {0, 0}, {0, 1}, true},
                      StickCase{"LeftDown", {Key::Left, Key::Down}, {0, 0}, {-0.70711f, -0.70711f}, true},
                      StickCase{"OppositeKeysHoldTheCentre", {Key::Left, Key::Right}, {0, 0}, {0, 0}, true},
                      StickCase{"KeysBeforeTheStick", {Key::Right}, {0, 0.9f}, {1, 0}, true},
                      StickCase{"StickInTheDeadZone", {}, {0.1f, 0.1f}, {0, 0}, false},
                      StickCase{"StickHalfWay", {}, {0, -0.5f}, {0, -0.5f}, true},
                      StickCase{"StickCornerClamped", {}, {1, 1}, {0.70711f, 0.70711f}, true}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

TEST(VirtualStickTest, APressReleasedBeforeTheFrameStillCounts) {
    engine::VirtualStick stick;
    stick.SetKey(Key::Up, true);
    // The release clears the held state but not the press, which waits for TakePress; otherwise a
    // tap shorter than a frame would be lost.
    stick.SetKey(Key::Up, false);
    EXPECT_FALSE(stick.Held());
    EXPECT_TRUE(stick.TakePress());
    // Holding a key (repeats) is one press.
    stick.SetKey(Key::Up, true);
    stick.SetKey(Key::Up, true);
    EXPECT_TRUE(stick.TakePress());
    EXPECT_FALSE(stick.TakePress());
}

// Only the first bad lines are named; the rest are counted in one line, and a long line is cut.
TEST(InputScriptTest, ManyOrLongBadLinesKeepTheLogShort) {
    // One line of a million characters comes first, so the first message shows whether long lines
    // are cut.
    std::string text(1000000, 'z');
    text += "\n";
    for (int i = 0; i < 10000; ++i)
        text += "bad line " + std::to_string(i) + "\n";
    std::vector<std::string> logged;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view l) { logged.emplace_back(l); });
    const InputScript script = InputScript::Parse(text);
    engine::Log::SetSink(previous);
    // The long line plus 10000 short ones. Ten are named, and the summary counts the other 9991.
    EXPECT_EQ(script.BadLines(), 10001);
    ASSERT_LE(logged.size(), static_cast<std::size_t>(InputScript::kBadLinesLogged + 1));
    EXPECT_LT(logged.front().size(), 200u);
    EXPECT_NE(logged.back().find("9991 more bad lines skipped"), std::string::npos) << logged.back();
}

// Loading refuses, with a reason, anything that is not a readable regular file of bounded size:
// a pipe without a writer would block the start, a device would never end.
TEST(InputScriptTest, LoadRefusesWhatCannotBeAScript) {
    const TempDir dir;
    const auto good = dir.Path() / "good.txt";
    std::ofstream(good) << "0 down 1 1\n";
    const auto fifo = dir.Path() / "fifo";
    // Opening a pipe for reading waits for a writer, so a loader that opened it the plain way
    // would hang here and not fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = dir.Path() / "big.txt";
    std::ofstream(big).close();
    // Grows the empty file to one byte over the limit without writing that much data.
    std::filesystem::resize_file(big, InputScript::kMaxFileBytes + 1);

    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {(dir.Path() / "missing.txt").string(), "cannot be opened"},
        {dir.String(), "is not a regular file"},
        {fifo.string(), "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {big.string(), "is larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, script, error)) << c.path;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // The message has to name the path as well as the reason.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    InputScript script;
    std::string error;
    // Shows that the refusals above come from the paths and not from a loader that refuses
    // everything.
    ASSERT_TRUE(InputScript::Load(good.string(), script, error)) << error;
    EXPECT_EQ(script.Entries().size(), 1u);
}

}  // namespace
