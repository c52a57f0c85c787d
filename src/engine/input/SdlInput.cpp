/*
 * Maps each SDL event to calls on the input system, which queues pointer, navigate, submit and
 * back actions and owns the virtual stick. Translate is the single entry point, and its result
 * tells the host whether the event was consumed, including events dropped on purpose. Between
 * calls the object keeps which finger holds which slot, the one open controller and the last value
 * of both left stick axes. Events must arrive in SDL's order, because a finger's moves and release
 * are matched to the slot its press claimed.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr float kAxisMax = 32767.0f;

// Writes `key` only when it returns true. Scancodes name physical positions, so the WASD block
// stays in place on other keyboard layouts.
bool StickKey(SDL_Scancode code, VirtualStick::Key& key) {
    switch (code) {
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            key = VirtualStick::Key::Up;
            return true;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            key = VirtualStick::Key::Down;
            return true;
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            key = VirtualStick::Key::Left;
            return true;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            key = VirtualStick::Key::Right;
            return true;
        default:
            return false;
    }
}

// One step of a panel's focus for whichever of the four directions was pressed, if any.
void Navigate(InputSystem& input, bool up, bool down, bool left, bool right) {
    // Opposite directions cancel, and a call with no direction set queues nothing, so callers may
    // pass any key or button through.
    const int x = (right ? 1 : 0) - (left ? 1 : 0);
    const int y = (up ? 1 : 0) - (down ? 1 : 0);
    if (x != 0 || y != 0) input.QueueNavigate(x, y);
}

}  // namespace

SdlInput::~SdlInput() {
    if (controller != nullptr) SDL_GameControllerClose(controller);
}

// Maps SDL's 64-bit finger id to a small index that stays fixed while the finger is down. If two
// fingers hold slots 0 and 1 and the first lifts, the next press takes 0 while the other keeps 1.
int SdlInput::FingerSlot(std::int64_t finger, bool claim) {
    for (int i = 0; i < kMaxFingers; ++i) {
        // A lifted finger's id stays in the array, so the used flag must be checked along with it.
        if (fingerUsed[i] && fingers[i] == finger) return i;
    }
    if (!claim) return -1;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (!fingerUsed[i]) {
            fingerUsed[i] = true;
            fingers[i] = finger;
            return i;
        }
    }
    return -1;  // more fingers than we follow: the extra ones are ignored
}

// Takes a device index, not an instance id. On failure `controller` stays null, so a later device
// can still be opened.
void SdlInput::Open(int deviceIndex) {
    controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) Log::Warning(std::string("Game controller not opened: ") + SDL_GetError());
}

// Skips the removed instance in case SDL still lists it, and moves on to the next device when one
// fails to open.
void SdlInput::AdoptAnother(std::int32_t goneInstance) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i) || SDL_JoystickGetDeviceInstanceID(i) == goneInstance) continue;
        Open(i);
        if (controller != nullptr) return;
    }
}

bool SdlInput::Translate(const SDL_Event& event, const glm::vec2& windowSize, InputSystem& input) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            const PointerPhase phase =
                event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
            // Flips y: in a window 720 high, an SDL y of 100 becomes 620.
            input.Queue(
                {phase,
                 PointerInput::kMousePointer,
                 {static_cast<float>(event.button.x), windowSize.y - static_cast<float>(event.button.y)}});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Hovering is dropped, so mouse moves are queued only while the left button is held.
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) return true;
            input.Queue(
                {PointerPhase::Move,
                 PointerInput::kMousePointer,
                 {static_cast<float>(event.motion.x), windowSize.y - static_cast<float>(event.motion.y)}});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a press may claim a slot; a move or release of an untracked finger gets -1 and
            // is dropped.
            const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            // SDL gives finger positions as fractions of the window: (0.25, 0.25) in 1280 by 720
            // becomes (320, 540).
            const glm::vec2 position(event.tfinger.x * windowSize.x, (1.0f - event.tfinger.y) * windowSize.y);
            const PointerPhase phase = event.type == SDL_FINGERDOWN     ? PointerPhase::Down
                                       : event.type == SDL_FINGERMOTION ? PointerPhase::Move
                                                                        : PointerPhase::Up;
            input.Queue({phase, slot, position});
            if (event.type == SDL_FINGERUP) fingerUsed[slot] = false;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0) input.QueueBack();
                return true;
            }
            if (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER ||
                event.key.keysym.scancode == SDL_SCANCODE_SPACE) {
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0) input.QueueSubmit();
                return true;
            }
            VirtualStick::Key key;
            if (!StickKey(event.key.keysym.scancode, key)) return false;
            // Auto-repeat is skipped here because the key's held state has not changed.
            if (event.key.repeat == 0) input.Stick().SetKey(key, event.type == SDL_KEYDOWN);
            // The arrows also step a panel's focus (held, they repeat as text does).
            if (event.type == SDL_KEYDOWN) {
                const auto scancode = event.key.keysym.scancode;
                Navigate(input, scancode == SDL_SCANCODE_UP, scancode == SDL_SCANCODE_DOWN,
                         scancode == SDL_SCANCODE_LEFT, scancode == SDL_SCANCODE_RIGHT);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index; for a removed one, below, it is an
            // instance id.
            if (controller == nullptr) Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == event.cdevice.which) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
                // Cleared so that the next controller's first event on one axis is not combined
                // with the old one's value on the other.
                axes = glm::vec2(0.0f);
                input.Stick().Unplug();
                AdoptAnother(event.cdevice.which);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    input.QueueSubmit();
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    input.QueueBack();
                    break;
                default: {
                    const auto button = event.cbutton.button;
                    Navigate(input, button == SDL_CONTROLLER_BUTTON_DPAD_UP,
                             button == SDL_CONTROLLER_BUTTON_DPAD_DOWN, button == SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                             button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                    break;
                }
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // Each event carries one axis, so the other keeps its last value and both are sent
                // together.
                axes.x = event.caxis.value / kAxisMax;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                axes.y = -event.caxis.value / kAxisMax;  // SDL's stick y points down
            } else {
                return true;
            }
            input.Stick().SetGamepad(axes);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
