#include "engine/log/Log.h"

#include <cstdio>

namespace engine {

bool Log::verbose = false;

Log::Sink& Log::CurrentSink() {
    static Sink sink;
    return sink;
}

void Log::Write(LogLevel level, std::string_view message) {
    Sink& sink = CurrentSink();
    if (sink) {
        sink(level, message);
        return;
    }
    if (level == LogLevel::Info && !verbose) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetVerbose(bool value) { verbose = value; }

}  // namespace engine
