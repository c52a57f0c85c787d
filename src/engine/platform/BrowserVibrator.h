#pragma once

#include <cstdint>

namespace engine {

// The browser's vibration (navigator.vibrate), reached through the page; in other builds and in
// browsers without it a request does nothing.
class BrowserVibrator {
public:
    void Vibrate(std::int64_t milliseconds);
};

}  // namespace engine
