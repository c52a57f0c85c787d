/*
 * Selects what a tween reads at its start and writes on its steps; TweenWriter switches on it, so
 * a new value needs cases in ReadStart and WriteAny.
 */
#pragma once

#include <cstdint>

namespace engine {

// What a tween writes (engine-internal).
enum class TweenProperty : std::uint8_t {
    Float,
    Int,
    Vec2,
    Vec3,
    Quat,
    Color,
    Position,
    LocalPosition,
    Euler,
    LocalEuler,
    Rotation,
    LocalRotation,
    LookAt,
    Scale,
    Jump,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    PunchPosition,
    PunchRotation,
    PunchScale,
    ImageColor,
    ImageFill,
    TextColor,
    TextFontSize,
    RectSize,
    RectAnchoredPosition,
    SliderValue,
};

}  // namespace engine
