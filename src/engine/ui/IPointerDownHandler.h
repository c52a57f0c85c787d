#pragma once

#include "engine/ui/PointerEvent.h"

namespace engine {

// Implemented by UI components that want to hear when the pointer goes down over it.
class IPointerDownHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) = 0;

protected:
    IPointerDownHandler() = default;
    // A handler that dies while pressed is dropped from the pointer dispatchers.
    ~IPointerDownHandler();
};

}  // namespace engine
