#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/ui/PointerEvent.h"

namespace engine {

class Component;
class IDragHandler;
class IPointerClickHandler;
class IPointerDownHandler;
class IPointerUpHandler;
class Scene;

// Routes raw pointer input into the UI tree. Down goes to the nearest pointer-down handler at or above
// the topmost raycast target under the pointer; moves of that pointer go to the nearest drag handler
// found there; up goes to the up handler of the pressed node, and a click follows when the pointer
// comes up over the same click handler it went down on. Handlers must be enabled on active nodes.
class PointerDispatcher {
public:
    static constexpr int kMaxPointers = 10;

    // With a scene, only its canvases take pointers; without, every enabled screen canvas does.
    explicit PointerDispatcher(const Scene* scene = nullptr);
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    // Returns whether a raycast target was hit (the game ignores such presses).
    bool PointerDown(int pointerId, const glm::vec2& screenPosition);
    void PointerMove(int pointerId, const glm::vec2& screenPosition);
    void PointerUp(int pointerId, const glm::vec2& screenPosition);
    // Ends a press without an up or a click (its device went away): nobody hears a release.
    void PointerCancel(int pointerId);
    // Whether the pointer is down (pressed on a UI handler or not).
    bool IsPointerDown(int pointerId) const;

    // Called by the handler interfaces when one dies.
    static void ForgetHandler(const void* handler);

private:
    struct Press {
        bool down = false;
        PointerEvent event;
        IPointerUpHandler* up = nullptr;
        IPointerClickHandler* click = nullptr;
        IDragHandler* drag = nullptr;
    };

    Press* Find(int pointerId);
    const Press* Find(int pointerId) const;
    void Forget(const void* handler);

    const Scene* scene;
    std::array<Press, kMaxPointers> presses{};
};

}  // namespace engine
