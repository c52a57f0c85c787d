#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// A pressable area (its node needs a raycast-target graphic to be hit). A click is a pointer that
// goes down on the button and comes up over it again while the button is interactable.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    bool interactable = true;
    // Click listeners (Add / AddListener, Remove / RemoveListener); Raise invokes them.
    Hook<> OnClickAction;

    // Held down by a pointer that went down on it.
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override { pressed = false; }

private:
    bool pressed = false;
};

}  // namespace engine
