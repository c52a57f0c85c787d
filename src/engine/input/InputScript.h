#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerInput.h"

namespace engine {

// A replayed pointer script: one event per line, `T down X Y`, `T move X Y`, `T up X Y`, with T in
// game seconds and X, Y in the 1080 x 1920 reference canvas (origin bottom left, y up). Empty lines
// and lines starting with '#' are skipped; a bad line is logged with its number and skipped.
// Events run in time order (lines with equal times in file order).
class InputScript {
public:
    struct Entry {
        double time = 0.0;
        PointerPhase phase = PointerPhase::Down;
        glm::vec2 position{0.0f};  // reference canvas units
    };

    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // A script is a short recording; a bigger file is refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    // Positions beyond this many canvas units (far off any screen) make the line bad.
    static constexpr double kMaxCoordinate = 1e6;
    // Bad lines named one by one in the log; the rest are only counted.
    static constexpr int kBadLinesLogged = 10;

    static InputScript Parse(std::string_view text);
    // False with `error` set when the file is missing, no regular file (a pipe or device would block
    // or never end), larger than kMaxFileBytes, or cannot be read.
    static bool Load(const std::string& path, InputScript& script, std::string& error);

    const std::vector<Entry>& Entries() const { return entries; }
    int BadLines() const { return badLines; }

private:
    std::vector<Entry> entries;
    int badLines = 0;
};

}  // namespace engine
