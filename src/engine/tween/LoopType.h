#pragma once

#include <cstdint>

namespace engine {

// How a looping tween starts its next loop: from the start again, backwards, or on from where the
// last loop ended.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

}  // namespace engine
