#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/input/StickAnchor.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

std::vector<InputSystem*>& Systems() {
    static std::vector<InputSystem*> systems;
    return systems;
}

// Replayed events come a hair early rather than a frame late when the clock's sum rounds down.
constexpr double kDueSlack = 1e-6;
constexpr int kReplayPointer = 0;

}  // namespace

InputSystem::InputSystem(Scene& owner) : scene(owner) {
    Systems().push_back(this);
    scene.AddSystem(FramePhase::Input, *this);
    queued.reserve(64);
    delivering.reserve(64);
    overlays.reserve(4);
    navigatePresses.reserve(16);
    navigateDelivering.reserve(16);
}

InputSystem::~InputSystem() {
    scene.RemoveSystem(*this);
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

InputSystem* InputSystem::Of(const Scene& scene) {
    for (InputSystem* s : Systems()) {
        if (&s->scene == &scene) return s;
    }
    return nullptr;
}

void InputSystem::AddOverlayAnchor(const StickAnchor& overlay) {
    overlays.push_back(&overlay);
}

void InputSystem::RemoveOverlayAnchor(const StickAnchor& overlay) {
    overlays.erase(std::remove(overlays.begin(), overlays.end(), &overlay), overlays.end());
    if (pressedAnchor == &overlay) pressedAnchor = nullptr;
}

void InputSystem::Queue(const PointerInput& event) {
    queued.push_back(event);
}

void InputSystem::QueueNavigate(int x, int y) {
    navigatePresses.push_back({std::clamp(x, -1, 1), std::clamp(y, -1, 1)});
}

void InputSystem::SetReplay(InputScript script) {
    replay = std::move(script);
    replayNext = 0;
}

void InputSystem::Step(float) {
    // Handlers may queue more; those wait for the next frame.
    delivering.swap(queued);
    for (const PointerInput& event : delivering)
        Send(event);
    delivering.clear();
    // A listener that presses back again is heard next frame.
    for (int presses = std::exchange(backPresses, 0); presses > 0; --presses)
        BackAction.Raise();
    for (int presses = std::exchange(submitPresses, 0); presses > 0; --presses)
        SubmitAction.Raise();
    // Swapped out first, so a press queued by a listener is heard next frame.
    navigateDelivering.swap(navigatePresses);
    for (const glm::ivec2 step : navigateDelivering)
        NavigateAction.Raise(step.x, step.y);
    navigateDelivering.clear();

    const double now = scene.Time().Time();
    const auto& entries = replay.Entries();
    const glm::vec2 scale =
        Screen::Size() / glm::vec2(InputScript::kReferenceWidth, InputScript::kReferenceHeight);
    while (replayNext < entries.size() && entries[replayNext].time <= now + kDueSlack) {
        const InputScript::Entry& entry = entries[replayNext++];
        Send({entry.phase, kReplayPointer, entry.position * scale});
    }

    StepStick();
}

void InputSystem::Send(const PointerInput& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            if (event.pointerId != PointerInput::kStickPointer) PointerPressAction.Raise();
            // A missed release (focus lost mid-drag) ends the old press before the new one.
            if (dispatcher.IsPointerDown(event.pointerId))
                dispatcher.PointerUp(event.pointerId, event.position);
            dispatcher.PointerDown(event.pointerId, event.position);
            break;
        case PointerPhase::Move:
            if (dispatcher.IsPointerDown(event.pointerId))
                dispatcher.PointerMove(event.pointerId, event.position);
            break;
        case PointerPhase::Up:
            if (dispatcher.IsPointerDown(event.pointerId))
                dispatcher.PointerUp(event.pointerId, event.position);
            break;
    }
}

const StickAnchor* InputSystem::CurrentAnchor(glm::vec2& centre, float& radius) const {
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        if ((*it)->GetStickAnchor(centre, radius)) return *it;
    }
    if (anchor != nullptr && anchor->GetStickAnchor(centre, radius)) return anchor;
    return nullptr;
}

void InputSystem::StepStick() {
    const bool pressed = stick.TakePress();
    if (stick.TakeUnplug() && stickDown) {
        // The drag goes back to the centre (the joystick stands still) and ends unheard.
        stickDown = false;
        if (pressedAnchor != nullptr) {
            glm::vec2 centre(0.0f);
            float radius = 0.0f;
            if (pressedAnchor->GetStickAnchor(centre, radius))
                Send({PointerPhase::Move, PointerInput::kStickPointer, centre});
        }
        dispatcher.PointerCancel(PointerInput::kStickPointer);
    }
    glm::vec2 centre(0.0f);
    float radius = 0.0f;
    const StickAnchor* current = CurrentAnchor(centre, radius);
    // The joystick hid, or a panel came up over it (or went away) under a held key: the drag ends,
    // and the next one starts on what lies on top now.
    if (stickDown && (current == nullptr || current != pressedAnchor)) {
        stickDown = false;
        Send({PointerPhase::Up, PointerInput::kStickPointer, stickPosition});
    }
    if ((stick.Held() || pressed) && current != nullptr) {
        if (!stickDown) {
            stickDown = true;
            pressedAnchor = current;
            stickPosition = centre;
            Send({PointerPhase::Down, PointerInput::kStickPointer, centre});
        }
        const glm::vec2 target = centre + stick.Direction() * radius;
        if (target != stickPosition) {
            stickPosition = target;
            Send({PointerPhase::Move, PointerInput::kStickPointer, target});
        }
    }
    if (stickDown && !stick.Held()) {
        stickDown = false;
        Send({PointerPhase::Up, PointerInput::kStickPointer, stickPosition});
    }
}

}  // namespace engine
