#pragma once

namespace engine {

// Euler rotation tweens: Fast takes the shorter way on each axis; FastBeyond360 turns through the
// full difference of the angles, so 0 to 720 is two whole turns.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace engine
