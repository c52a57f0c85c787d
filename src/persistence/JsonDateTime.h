#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// A UTC time stamp saved as a file time: 100-ns intervals since 1601-01-01 00:00:00 UTC.
// Zero means that no time is set.
class JsonDateTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    std::int64_t value = 0;

    JsonDateTime() = default;
    explicit JsonDateTime(std::int64_t fileTime) : value(fileTime) {}
    // Date-times convert both ways, as the record's users expect.
    JsonDateTime(TimePoint time);  // NOLINT(google-explicit-constructor)
    operator TimePoint() const;    // NOLINT(google-explicit-constructor)

    // UTC as 20260101T000000Z: sorts as time does, fits a key or file name.
    std::string ToIsoString() const;

    bool operator==(const JsonDateTime&) const = default;
};
