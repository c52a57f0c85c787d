/*
 * Rumbles connected controllers and haptic devices through SDL: each request first refreshes the
 * lists of open handles, then plays on both, and the destructor closes the handles before it
 * leaves the subsystems.
 */
#include "engine/platform/SdlRumble.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

SdlRumble::SdlRumble() {
    available = SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) == 0;
}

SdlRumble::~SdlRumble() {
    CloseAll();
    if (available) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void SdlRumble::CloseAll() {
    for (SDL_Haptic* h : haptics)
        SDL_HapticClose(h);
    for (SDL_GameController* c : controllers)
        SDL_GameControllerClose(c);
    haptics.clear();
    controllers.clear();
}

// The starting count of -1 never matches, so the first request opens the devices.
void SdlRumble::Rescan() {
    // Devices come and go; look again whenever the count of joysticks changed.
    const int joysticks = SDL_NumJoysticks();
    if (joysticks == knownJoysticks) return;
    knownJoysticks = joysticks;
    CloseAll();
    for (int i = 0; i < joysticks; ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers.push_back(c);
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h == nullptr) continue;
        // Only a device whose rumble is initialised can play one, so the others are closed at
        // once.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptics.push_back(h);
        } else {
            SDL_HapticClose(h);
        }
    }
}

void SdlRumble::Vibrate(std::int64_t milliseconds) {
    if (!available || milliseconds <= 0) return;
    Rescan();
    // The cap comes before the narrowing: 4294967297 ms gives 10000 here, while a bare cast to 32
    // bits would wrap it to 1.
    const auto length = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, 10'000));
    for (SDL_GameController* c : controllers)
        SDL_GameControllerRumble(c, 0x9000, 0x9000, length);
    for (SDL_Haptic* h : haptics)
        SDL_HapticRumblePlay(h, 0.6f, length);
}

}  // namespace engine
