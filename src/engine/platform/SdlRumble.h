#pragma once

#include <cstdint>
#include <vector>

struct _SDL_Haptic;
struct _SDL_GameController;

namespace engine {

// Vibration on desktop: a rumble on every connected game controller or haptic device that has one.
class SdlRumble {
public:
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    void Vibrate(std::int64_t milliseconds);

private:
    void Rescan();
    void CloseAll();

    std::vector<_SDL_Haptic*> haptics;
    std::vector<_SDL_GameController*> controllers;
    int knownJoysticks = -1;
    bool available = false;
};

}  // namespace engine
