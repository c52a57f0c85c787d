/*
 * Converts between system clock time points and 100-ns ticks by shifting by the gap between 1601
 * and 1970, and prints a stamp to the whole second.
 */
#include "persistence/JsonDateTime.h"

#include <ctime>

#include "engine/time/Clock.h"

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr std::int64_t kUnixEpochTicks =
    engine::Clock::kFileTimeUnixEpochSeconds * engine::Clock::kFileTimeTicksPerSecond;

}  // namespace

JsonDateTime::JsonDateTime(TimePoint time)
    : value(std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + kUnixEpochTicks) {}

JsonDateTime::operator TimePoint() const {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(value - kUnixEpochTicks)));
}

std::string JsonDateTime::ToIsoString() const {
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    constexpr std::int64_t kUnixEpochSeconds = 11'644'473'600;
    // The division drops the fraction of a second: 134116992005000000 gives 1767225600, printed as
    // 20260101T000000Z. A value of 0 prints as 16010101T000000Z.
    const std::time_t seconds = static_cast<std::time_t>(value / kTicksPerSecond - kUnixEpochSeconds);
    std::tm utc{};
    if (gmtime_r(&seconds, &utc) == nullptr) return "unknown";
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}
