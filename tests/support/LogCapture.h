/*
 * Swaps the global log sink for one that keeps lines of Warning level and above, and puts the
 * earlier sink back on destruction.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

// Warnings and errors logged while the object lives.
struct LogCapture {
    LogCapture() {
        // The sink holds this object's address, so the object must stay where it was built. Lines
        // are not passed on to the previous sink.
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    int Count(std::string_view fragment) const {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
    engine::Log::Sink previous;
};
