/*
 * Keeps the latest key and stick state, with keys taking precedence over the stick. Presses and
 * unplugs are latched in flags until taken, so polling once per frame misses neither.
 */
#include "engine/input/VirtualStick.h"

#include <glm/geometric.hpp>

namespace engine {

void VirtualStick::SetKey(Key key, bool down) {
    bool& slot = keys[static_cast<int>(key)];
    // Only the change from up to down counts, so a repeated down for a held key adds no press.
    if (down && !slot) pressed = true;
    slot = down;
}

void VirtualStick::SetGamepad(const glm::vec2& value) {
    const bool wasOut = glm::length(gamepad) > kDeadZone;
    gamepad = value;
    if (!wasOut && glm::length(gamepad) > kDeadZone) pressed = true;
}

void VirtualStick::ReleaseAll() {
    for (bool& k : keys)
        k = false;
    gamepad = glm::vec2(0.0f);
}

glm::vec2 VirtualStick::Direction() const {
    const auto held = [this](Key k) { return keys[static_cast<int>(k)] ? 1.0f : 0.0f; };
    const glm::vec2 fromKeys(held(Key::Right) - held(Key::Left), held(Key::Up) - held(Key::Down));
    // Up with Right gives (1, 1), normalised to about (0.71, 0.71); opposite keys cancel and leave
    // the stick to steer.
    if (fromKeys != glm::vec2(0.0f)) return glm::normalize(fromKeys);
    const float length = glm::length(gamepad);
    if (length <= kDeadZone) return glm::vec2(0.0f);
    return length > 1.0f ? gamepad / length : gamepad;
}

bool VirtualStick::Held() const {
    for (bool k : keys) {
        if (k) return true;
    }
    return glm::length(gamepad) > kDeadZone;
}

void VirtualStick::Unplug() {
    gamepad = glm::vec2(0.0f);
    // The stick is already zeroed, so Held() answers for the keys alone.
    if (!Held()) unplugged = true;
}

bool VirtualStick::TakeUnplug() {
    const bool was = unplugged;
    unplugged = false;
    return was;
}

bool VirtualStick::TakePress() {
    const bool was = pressed;
    pressed = false;
    return was;
}

}  // namespace engine
