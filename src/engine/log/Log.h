#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Lines go to stderr unless a sink is installed (tests capture them that way).
// A message that repeats (numbers aside) is written the first few times, then only when its count reaches 10,
// 100, 1000 and so on, with the count; a message longer than kMaxMessageBytes is cut. So a fault that fires
// every frame or for every entry of a huge list costs a few lines, not gigabytes.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static constexpr std::size_t kMaxMessageBytes = 1000;
    static constexpr int kRepeatsWritten = 3;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Installs a sink and returns the previous one; an empty sink restores stderr. Either way the
    // repeat counts start again.
    static Sink SetSink(Sink sink);
    // Info lines are dropped unless verbose; warnings and errors always pass.
    static void SetVerbose(bool verbose);

private:
    static Sink& CurrentSink();
    static std::unordered_map<std::string, long long>& Repeats();
    static void Emit(LogLevel level, std::string_view message);
    static bool verbose;
};

}  // namespace engine
