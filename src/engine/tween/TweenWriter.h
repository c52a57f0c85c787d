#pragma once

namespace engine {

class Random;
struct TweenSlot;

// Reads the start value of a tween and writes its value at a time (engine-internal).
class TweenWriter {
public:
    // When the tween starts: start value, the change to play, shake paths.
    static void Capture(TweenSlot& slot, Random& random);
    // The value at `time` within loop `loopIndex` (0-based), played backwards when `inverse`.
    static void Write(TweenSlot& slot, float time, int loopIndex, bool inverse);
};

}  // namespace engine
