/*
 * Turns a pointer script into entries sorted by time, from text in memory or from a file. Load
 * vets and reads the file, then hands its whole text to Parse, which never fails: a line it cannot
 * use is counted and passed over, so even a script full of bad lines gives a valid, perhaps empty,
 * result. InputSystem later walks the entries with a single index.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/math/NumberText.h"

namespace engine {

namespace {

bool ParseCoordinate(std::string_view token, double& out) {
    // The limit is tested only once the parse succeeds, and a NaN would fail the comparison too.
    return NumberText::Parse(token, out) && std::abs(out) <= InputScript::kMaxCoordinate;
}

// A bad line is shown in the log up to this many characters.
constexpr std::size_t kShownLineChars = 80;

// Splits on spaces and tabs; returns how many tokens there were (at most `max` are kept).
int Split(std::string_view line, std::string_view* tokens, int max) {
    int count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (count < max) tokens[count] = line.substr(start, i - start);
        // Counts past `max` as well, so a line of five tokens returns 5 and fails Parse's test for
        // exactly four, though only four were stored.
        ++count;
    }
    return count;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    // Editors on some systems begin a UTF-8 file with a byte-order mark; it is no part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A last line without a newline ends at text.size(), which puts `start` beyond the text.
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string_view tokens[4];
        const int count = Split(line, tokens, 4);
        // The count is tested first because a blank line leaves tokens[0] empty, and front() needs
        // a character. Leading blanks are already gone, so an indented '#' also starts a comment.
        if (count == 0 || tokens[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const auto bad = [&](const char* why) {
            // The count goes on after logging stops: with 13 bad lines, ten are named and the
            // summary reports 3 more.
            if (++script.badLines > kBadLinesLogged) return;
            const bool cut = line.size() > kShownLineChars;
            Log::Warning("Input script line " + std::to_string(number) + ": " + why + ", skipped: '" +
                         std::string(line.substr(0, kShownLineChars)) + (cut ? "...'" : "'"));
        };
        Entry entry;
        double x = 0.0, y = 0.0;
        if (count != 4) {
            bad("expected 'T down|move|up X Y'");
        } else if (!NumberText::Parse(tokens[0], entry.time) || entry.time < 0.0) {
            bad("the time is not a number of seconds");
        } else if (tokens[1] != "down" && tokens[1] != "move" && tokens[1] != "up") {
            bad("unknown event");
        } else if (!ParseCoordinate(tokens[2], x) || !ParseCoordinate(tokens[3], y)) {
            bad("the position is not two numbers within a million units");
        } else {
            entry.phase = tokens[1] == "down"   ? PointerPhase::Down
                          : tokens[1] == "move" ? PointerPhase::Move
                                                : PointerPhase::Up;
            entry.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
            script.entries.push_back(entry);
        }
        if (end == text.size()) break;
    }
    if (script.badLines > kBadLinesLogged) {
        Log::Warning("Input script: " + std::to_string(script.badLines - kBadLinesLogged) +
                     " more bad lines skipped");
    }
    // Replay stops at the first entry not yet due, so an unsorted late entry would hold back
    // earlier ones behind it. Stability keeps a down and an up that share a time in file order.
    std::stable_sort(script.entries.begin(), script.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

bool InputScript::Load(const std::string& path, InputScript& script, std::string& error) {
    const auto fail = [&](const std::string& why) {
        error = "the input script '" + path + "' " + why;
        return false;
    };
    // Non-blocking, so that opening a pipe without a writer does not hang before the check below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("cannot be opened: " + std::string(std::strerror(errno)));
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
        ::close(fd);
        return fail("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    }
    std::string text;
    char buffer[1 << 16];
    ssize_t got = 0;
    // The size is tested after each read, so the text can pass the limit by at most one 64 KiB
    // buffer, enough for the check below to notice.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxFileBytes)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    if (got < 0) return fail("cannot be read: " + std::string(std::strerror(errno)));
    // The file may have grown since it was measured.
    if (text.size() > kMaxFileBytes)
        return fail("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    // Reached only when every check has passed; on failure the caller's script keeps its old
    // contents.
    script = Parse(text);
    return true;
}

}  // namespace engine
