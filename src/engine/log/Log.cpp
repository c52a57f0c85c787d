#include "engine/log/Log.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// Distinct messages whose repeats are counted; past this the counts start again, so memory stays
// bounded however many different lines a run writes.
constexpr std::size_t kCountedMessages = 512;
// Room for " (N times so far)" after a message.
constexpr std::size_t kRepeatSuffixBytes = 48;

// Messages that differ only in their numbers (a list index, a line number, a count) repeat one
// another. Written into `key`, whose storage is kept from call to call.
void RepeatKey(std::string_view message, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < message.size(); ++i) {
        const bool digit = message[i] >= '0' && message[i] <= '9';
        if (!digit) {
            key += message[i];
        } else if (key.empty() || key.back() != '#') {
            key += '#';
        }
    }
}

bool IsPowerOfTen(long long n) {
    while (n >= 10 && n % 10 == 0)
        n /= 10;
    return n == 1;
}

}  // namespace

bool Log::verbose = false;

Log::Sink& Log::CurrentSink() {
    static Sink sink;
    return sink;
}

std::unordered_map<std::string, long long>& Log::Repeats() {
    static std::unordered_map<std::string, long long> repeats;
    return repeats;
}

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !verbose && !CurrentSink()) return;
    std::string cut;
    if (message.size() > kMaxMessageBytes) {
        cut = std::string(message.substr(0, kMaxMessageBytes)) + "... (" +
              std::to_string(message.size() - kMaxMessageBytes) + " more bytes)";
        message = cut;
    }
    // Kept per thread and sized for the longest line once, so that a repeated message costs no
    // allocation.
    thread_local std::string key;
    thread_local std::string line;
    auto& repeats = Repeats();
    RepeatKey(message, key);
    auto it = repeats.find(key);
    if (it == repeats.end()) {
        if (repeats.size() >= kCountedMessages) repeats.clear();
        it = repeats.emplace(key, 0).first;
    }
    const long long count = ++it->second;
    if (count <= kRepeatsWritten) {
        Emit(level, message);
    } else if (IsPowerOfTen(count)) {
        line.reserve(kMaxMessageBytes + kRepeatSuffixBytes);
        line.assign(message);
        char digits[24];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, count);
        line += " (";
        line.append(digits, written.ptr);
        line += " times so far)";
        Emit(level, line);
    }
}

void Log::Emit(LogLevel level, std::string_view message) {
    Sink& sink = CurrentSink();
    if (sink) {
        sink(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    Repeats().clear();
    return previous;
}

void Log::SetVerbose(bool value) {
    verbose = value;
}

}  // namespace engine
