#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by UI components that want to hear when the pointer that went down over it is released,
// wherever that is.
class IPointerUpHandler {
public:
    virtual void OnPointerUp(const PointerEvent& event) = 0;

protected:
    IPointerUpHandler() = default;
    // A handler that dies while pressed is dropped from the pointer dispatchers.
    ~IPointerUpHandler();
};

}  // namespace engine
