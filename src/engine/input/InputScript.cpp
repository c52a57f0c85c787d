#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {

namespace {

bool ParseNumber(std::string_view token, double& out) {
    const char* end = token.data() + token.size();
    auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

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
        ++count;
    }
    return count;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        std::string_view tokens[4];
        const int count = Split(line, tokens, 4);
        if (count == 0 || tokens[0].front() == '#') {
            if (end == text.size()) break;
            continue;
        }
        const auto bad = [&](const char* why) {
            Log::Warning("Input script line " + std::to_string(number) + ": " + why + ", skipped: '" +
                         std::string(line) + "'");
            ++script.badLines;
        };
        Entry entry;
        double x = 0.0, y = 0.0;
        if (count != 4) {
            bad("expected 'T down|move|up X Y'");
        } else if (!ParseNumber(tokens[0], entry.time) || entry.time < 0.0) {
            bad("the time is not a number of seconds");
        } else if (tokens[1] != "down" && tokens[1] != "move" && tokens[1] != "up") {
            bad("unknown event");
        } else if (!ParseNumber(tokens[2], x) || !ParseNumber(tokens[3], y)) {
            bad("the position is not two numbers");
        } else {
            entry.phase = tokens[1] == "down"   ? PointerPhase::Down
                          : tokens[1] == "move" ? PointerPhase::Move
                                                : PointerPhase::Up;
            entry.position = glm::vec2(static_cast<float>(x), static_cast<float>(y));
            script.entries.push_back(entry);
        }
        if (end == text.size()) break;
    }
    std::stable_sort(script.entries.begin(), script.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return script;
}

bool InputScript::Load(const std::string& path, InputScript& script) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Input script '" + path + "' cannot be read");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    script = Parse(text.str());
    return true;
}

}  // namespace engine
