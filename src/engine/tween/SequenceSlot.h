#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// One pooled sequence (engine-internal): tweens and callbacks placed on a timeline.
struct SequenceSlot : TweenCore {
    struct Entry {
        float time = 0.0f;     // start on the sequence timeline (the nested delay included)
        float length = 0.0f;   // the nested tween's full length; 0 for callbacks
        std::uint32_t id = 0;  // nested tween or sequence
        std::uint32_t generation = 0;
        std::function<void()> callback;  // set for callback entries
    };

    std::vector<Entry> entries;  // in the order they were added; keeps its capacity across reuse
    float lastAddedTime = 0.0f;  // where Join places
    float timeline = -1.0f;      // last rendered time on the timeline; -1: before the start
    int renderedLoop = -1;       // loop of that render; -1: none yet
    TweenCallbacks callbacks;

    void Reset() {
        ResetCore();
        entries.clear();
        lastAddedTime = 0.0f;
        timeline = -1.0f;
        renderedLoop = -1;
        callbacks.Reset();
    }
};

}  // namespace engine
