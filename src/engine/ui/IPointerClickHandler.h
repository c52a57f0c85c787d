#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by UI components that want to hear when the pointer is released over the same handler it went
// down on.
class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEvent& event) = 0;

protected:
    IPointerClickHandler() = default;
    // A handler that dies while pressed is dropped from the pointer dispatchers.
    ~IPointerClickHandler();
};

}  // namespace engine
