/*
 * Tracks pointers in a fixed array of presses. A down raycasts once, walks up from the hit node to
 * find the handlers and stores them in the pointer's slot; moves and the up call those stored
 * handlers, and the up raycasts again to decide on the click. The slots hold raw handler pointers,
 * so the dispatchers keep a shared list of themselves through which a dying handler is cleared
 * from their slots. Handlers must be active both when found and when called later.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

namespace {

std::vector<PointerDispatcher*>& LiveDispatchers() {
    static std::vector<PointerDispatcher*> live;
    return live;
}

// Handler interfaces are separate from Component, so a cross cast looks for the component side; a
// handler that is no component counts as not live.
template <class Handler>
bool Live(Handler* handler) {
    const auto* component = dynamic_cast<const Component*>(handler);
    return component != nullptr && component->IsActiveAndEnabled();
}

// The first live handler on `node`.
template <class Handler>
Handler* HandlerOn(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (handler != nullptr && component->IsActiveAndEnabled()) return handler;
    }
    return nullptr;
}

// The first live handler at or above `node`, and the node it sits on.
template <class Handler>
Handler* HandlerAbove(const Node* node, const Node** owner = nullptr) {
    for (; node != nullptr; node = node->Parent()) {
        if (Handler* handler = HandlerOn<Handler>(*node)) {
            if (owner != nullptr) *owner = node;
            return handler;
        }
    }
    return nullptr;
}

}  // namespace

PointerDispatcher::PointerDispatcher(const Scene* scene) : scene(scene) {
    LiveDispatchers().push_back(this);
}

PointerDispatcher::~PointerDispatcher() {
    auto& live = LiveDispatchers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void PointerDispatcher::ForgetHandler(const void* handler) {
    for (PointerDispatcher* dispatcher : LiveDispatchers())
        dispatcher->Forget(handler);
}

void PointerDispatcher::Forget(const void* handler) {
    // Addresses are compared as interface pointers. A component with several handler interfaces
    // has a different address for each, so each must be forgotten by its own.
    for (Press& press : presses) {
        if (static_cast<const void*>(press.up) == handler) press.up = nullptr;
        if (static_cast<const void*>(press.click) == handler) press.click = nullptr;
        if (static_cast<const void*>(press.drag) == handler) press.drag = nullptr;
    }
}

PointerDispatcher::Press* PointerDispatcher::Find(int pointerId) {
    for (Press& press : presses) {
        // A free slot has pointerId 0 by default, so without the `down` test pointer 0 would match
        // it.
        if (press.down && press.event.pointerId == pointerId) return &press;
    }
    return nullptr;
}

const PointerDispatcher::Press* PointerDispatcher::Find(int pointerId) const {
    return const_cast<PointerDispatcher*>(this)->Find(pointerId);
}

bool PointerDispatcher::IsPointerDown(int pointerId) const {
    return Find(pointerId) != nullptr;
}

bool PointerDispatcher::PointerDown(int pointerId, const glm::vec2& screenPosition) {
    Press* press = Find(pointerId);  // a down without an up: start over
    if (press == nullptr) {
        auto free = std::find_if(presses.begin(), presses.end(), [](const Press& p) { return !p.down; });
        if (free == presses.end()) return false;  // more fingers than any game needs
        press = &*free;
    }
    *press = Press{};
    press->down = true;
    press->event = {pointerId, screenPosition, glm::vec2(0.0f), screenPosition};

    Graphic* hit = Canvas::Raycast(screenPosition, scene);
    // The slot stays taken on a miss, so IsPointerDown still reports this pointer.
    if (hit == nullptr) return false;
    const Node* hitNode = &hit->GetNode();
    const Node* downNode = nullptr;
    const Node* clickNode = nullptr;
    IPointerDownHandler* down = HandlerAbove<IPointerDownHandler>(hitNode, &downNode);
    IPointerClickHandler* click = HandlerAbove<IPointerClickHandler>(hitNode, &clickNode);
    // The pressed node is the down handler's, or else the click handler's.
    const Node* pressed = downNode != nullptr ? downNode : clickNode;
    // A click handler above the pressed node is dropped: with a down handler on an icon and the
    // click handler on its parent, `pressed` is the icon and no click will follow.
    press->click = click != nullptr && clickNode == pressed ? click : nullptr;
    press->up = pressed != nullptr ? HandlerOn<IPointerUpHandler>(*pressed) : nullptr;
    press->drag = HandlerAbove<IDragHandler>(hitNode);
    // Runs last, on a filled slot, so that a handler dying or cancelling the pointer inside this
    // call can clear it.
    if (down != nullptr) down->OnPointerDown(press->event);
    return true;
}

void PointerDispatcher::PointerMove(int pointerId, const glm::vec2& screenPosition) {
    Press* press = Find(pointerId);
    if (press == nullptr) return;
    const glm::vec2 delta = screenPosition - press->event.position;
    if (delta == glm::vec2(0.0f)) return;
    // Stored even without a drag handler, so the next delta starts from here: moves to x 10 and
    // then 13 give 3.
    press->event.delta = delta;
    press->event.position = screenPosition;
    if (press->drag != nullptr && Live(press->drag)) press->drag->OnDrag(press->event);
}

void PointerDispatcher::PointerCancel(int pointerId) {
    if (Press* slot = Find(pointerId)) *slot = Press{};
}

void PointerDispatcher::PointerUp(int pointerId, const glm::vec2& screenPosition) {
    Press* slot = Find(pointerId);
    if (slot == nullptr) return;
    slot->event.delta = screenPosition - slot->event.position;
    slot->event.position = screenPosition;
    const Press press = *slot;
    *slot = Press{};  // free before the handlers run: they may press again
    if (press.up != nullptr && Live(press.up)) press.up->OnPointerUp(press.event);
    if (press.click == nullptr) return;
    // Raycast after the up handler, so what it hid or moved counts. A release off the pressed
    // handler finds another one or null and gives no click.
    Graphic* hit = Canvas::Raycast(screenPosition, scene);
    IPointerClickHandler* over =
        hit != nullptr ? HandlerAbove<IPointerClickHandler>(&hit->GetNode()) : nullptr;
    if (over == press.click && Live(press.click)) press.click->OnPointerClick(press.event);
}

}  // namespace engine
