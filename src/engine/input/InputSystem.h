#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/VirtualStick.h"
#include "engine/scene/Scene.h"

namespace engine {

class PointerSink;
class StickAnchor;

// The input of one scene, run in the Input phase. It takes, in this order: the platform's queued
// pointer events, the replayed script's events that are due at the current game time, and the
// virtual stick's held drag. Everything goes to the sink (the UI router) as pointer events in screen
// pixels. Whoever builds the scene creates one and keeps it alive as long as the scene: the
// constructor registers it as the scene's Input-phase system and as InputSystem::Of(scene).
class InputSystem : public FrameSystem {
public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Of(const Scene& scene);

    void SetSink(PointerSink* value) { sink = value; }
    void SetStickAnchor(const StickAnchor* value) { anchor = value; }
    // Screen size in pixels; script positions are scaled from the reference canvas to it.
    void SetScreenSize(const glm::vec2& size) { screenSize = size; }
    const glm::vec2& ScreenSize() const { return screenSize; }

    // A platform event, delivered in the next Input phase.
    void Queue(const PointerEvent& event);
    void SetReplay(InputScript script);
    VirtualStick& Stick() { return stick; }
    // Pointers currently held down (the stick's drag included).
    bool IsPointerDown(int pointerId) const;

    void Step(float deltaTime) override;

private:
    void Send(const PointerEvent& event);
    void StepStick();

    Scene& scene;
    PointerSink* sink = nullptr;
    const StickAnchor* anchor = nullptr;
    glm::vec2 screenSize{InputScript::kReferenceWidth, InputScript::kReferenceHeight};
    std::vector<PointerEvent> queued;
    std::vector<PointerEvent> delivering;
    InputScript replay;
    std::size_t replayNext = 0;
    VirtualStick stick;
    bool stickDown = false;
    glm::vec2 stickPosition{0.0f};
    std::vector<int> down;
};

}  // namespace engine
