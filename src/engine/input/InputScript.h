#pragma once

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

    static InputScript Parse(std::string_view text);
    // False (and a log line) when the file cannot be read.
    static bool Load(const std::string& path, InputScript& script);

    const std::vector<Entry>& Entries() const { return entries; }
    int BadLines() const { return badLines; }

private:
    std::vector<Entry> entries;
    int badLines = 0;
};

}  // namespace engine
