#pragma once

#include <cstdint>

namespace engine {

// Euler rotation tweens: Fast takes the shorter way on each axis; FastBeyond360 turns through the
// full difference of the angles, so 0 to 720 is two whole turns.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

}  // namespace engine
