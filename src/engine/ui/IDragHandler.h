#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by UI components that want to hear when the pointer that went down over it moves.
class IDragHandler {
public:
    virtual void OnDrag(const PointerEvent& event) = 0;

protected:
    IDragHandler() = default;
    // A handler that dies while pressed is dropped from the pointer dispatchers.
    ~IDragHandler();
};

}  // namespace engine
