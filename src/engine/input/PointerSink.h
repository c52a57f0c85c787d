#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

// Receives the pointer events of a frame in order (the UI router in the game, a recorder in tests).
class PointerSink {
public:
    virtual ~PointerSink() = default;
    virtual void OnPointer(const PointerEvent& event) = 0;
};

}  // namespace engine
