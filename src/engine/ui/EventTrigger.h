#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// Passes the pointer presses and releases over its area (its node needs a raycast-target graphic to
// be hit) to whoever listens. The release goes to the area the pointer went down on, wherever it
// comes up.
class EventTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Hook<const PointerEvent&> PointerDownAction;
    Hook<const PointerEvent&> PointerUpAction;

    // Drops every listener of both events.
    void Clear();

    void OnPointerDown(const PointerEvent& event) override { PointerDownAction.Raise(event); }
    void OnPointerUp(const PointerEvent& event) override { PointerUpAction.Raise(event); }
};

}  // namespace engine
