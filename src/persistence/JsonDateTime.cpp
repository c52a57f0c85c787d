/*
 * Shifts time points between the system clock's epoch and that of file times. Units finer than 100
 * ns are cut off, so a round trip can lose them.
 */
#include "persistence/JsonDateTime.h"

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
