#pragma once

#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include "engine/events/Hook.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

class StickAnchor;

// The input of one scene, run in the Input phase. Each frame it takes, in this order: the platform's
// queued pointer events, the replayed script's events that are due at the current game time (scaled
// from the reference canvas to the Screen size), and the virtual stick as a held drag of
// PointerInput::kStickPointer from the stick anchor's centre. All of it goes to the UI through its
// PointerDispatcher (down to the topmost target under the pointer, drag and up to the pressed one).
// A press of the back key (Escape, a phone's back button) is announced through BackAction, and a
// press of the submit key (Enter, Space, a gamepad's south button) through SubmitAction, and a
// press of a direction key (the arrows, a gamepad's D-pad) through NavigateAction, after the pointer
// events of its frame.
// The stick drags from the joystick, or from an overlay anchor (a panel lying over the joystick)
// while one reports an anchor.
// Whoever builds the scene creates one and keeps it alive as long as the scene (declare it after the
// scene, so it ends first): the constructor registers it as the scene's Input-phase system and as
// InputSystem::Of.
class InputSystem : public FrameSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Of(const Scene& scene);

    // The joystick that the keyboard and the gamepad steer (null: they steer nothing).
    void SetStickAnchor(const StickAnchor* value) { anchor = value; }
    // Anchors that take the stick from the joystick while they report one; the latest added first.
    void AddOverlayAnchor(const StickAnchor& overlay);
    void RemoveOverlayAnchor(const StickAnchor& overlay);
    // A platform event, delivered in the next Input phase.
    void Queue(const PointerInput& event);
    // A press of the back key, announced in the next Input phase.
    void QueueBack() { ++backPresses; }
    // Whoever closes something on the back key listens here.
    Hook<> BackAction;
    // A press of the submit key, announced in the next Input phase.
    void QueueSubmit() { ++submitPresses; }
    // Whoever presses a panel's main button on the submit key listens here.
    Hook<> SubmitAction;
    // A press of a direction key: one step (x, y; y up, each -1, 0 or 1), announced in the next
    // Input phase. The arrows steer the stick as well; a panel with a focus listens here.
    void QueueNavigate(int x, int y);
    Hook<int, int> NavigateAction;
    // A press of the mouse or a finger (not the keys' and the pad's stick drag), heard before the UI
    // gets it; a focus frame hides on it.
    Hook<> PointerPressAction;
    void SetReplay(InputScript script);
    VirtualStick& Stick() { return stick; }
    PointerDispatcher& Dispatcher() { return dispatcher; }

    void Step(float deltaTime) override;

private:
    void Send(const PointerInput& event);
    void StepStick();
    // The anchor the stick drags from now, with its centre and full-deflection radius (null: none).
    const StickAnchor* CurrentAnchor(glm::vec2& centre, float& radius) const;

    Scene& scene;
    PointerDispatcher dispatcher;
    const StickAnchor* anchor = nullptr;
    std::vector<const StickAnchor*> overlays;
    const StickAnchor* pressedAnchor = nullptr;  // where the held drag went down
    std::vector<PointerInput> queued;
    std::vector<PointerInput> delivering;
    int backPresses = 0;
    int submitPresses = 0;
    std::vector<glm::ivec2> navigatePresses;
    std::vector<glm::ivec2> navigateDelivering;
    InputScript replay;
    std::size_t replayNext = 0;
    VirtualStick stick;
    bool stickDown = false;
    glm::vec2 stickPosition{0.0f};
};

}  // namespace engine
