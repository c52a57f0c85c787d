#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Keyboard (WASD and arrows) and gamepad left stick as one held direction. The input system turns a
// held direction into a drag of PointerInput::kStickPointer from the joystick's centre and its end into a
// release.
class VirtualStick {
public:
    enum class Key { Up, Down, Left, Right, Count };

    static constexpr float kDeadZone = 0.2f;

    void SetKey(Key key, bool pressed);
    // Raw gamepad axes in -1..1 with y pointing up.
    void SetGamepad(const glm::vec2& axes);
    void ReleaseAll();
    // The gamepad went away: its deflection ends, and unless a key still steers, the held drag is
    // taken back rather than released (a release would throw the harpoon).
    void Unplug();

    // The held direction, length at most 1; zero when nothing is held.
    glm::vec2 Direction() const;
    bool Held() const;
    // Whether a key went down or the stick left its dead zone since the last call: a press and
    // release between two frames still counts as a tap.
    bool TakePress();
    // Whether an unplug asked since the last call for the drag to be taken back.
    bool TakeUnplug();

private:
    bool keys[static_cast<int>(Key::Count)] = {};
    glm::vec2 gamepad{0.0f};
    bool pressed = false;
    bool unplugged = false;
};

}  // namespace engine
