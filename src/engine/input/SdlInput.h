#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class InputSystem;

// Translates SDL events into the input system: the left mouse button and touches become pointer
// events (mouse events that SDL makes from touches are dropped), WASD, the arrows and one game
// controller's left stick steer the virtual stick; the arrows and the controller's D-pad also step
// a panel's focus; Escape, the phone's back button and the controller's east button are the back
// key; Enter, Space and the controller's south button are the submit key. The first controller
// plugged in is used; when it is unplugged another one still plugged in takes over, and the unplug
// takes the stick's drag back without a release. SDL sends controller events only for the opened
// controller. The host keeps one and passes every event; it must initialise SDL with SDL_INIT_GAMECONTROLLER
// for the gamepad.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was input (taken or deliberately dropped). `windowSize` in pixels, to turn
    // SDL's y-down coordinates into y-up.
    bool Translate(const SDL_Event& event, const glm::vec2& windowSize, InputSystem& input);

private:
    static constexpr int kMaxFingers = 10;

    int FingerSlot(std::int64_t finger, bool claim);
    void Open(int deviceIndex);
    void AdoptAnother(std::int32_t goneInstance);

    std::array<std::int64_t, kMaxFingers> fingers{};
    std::array<bool, kMaxFingers> fingerUsed{};
    _SDL_GameController* controller = nullptr;
    glm::vec2 axes{0.0f};
};

}  // namespace engine
