#pragma once

#include <cstdint>

// The two kinds of marker: a box over a target on screen, an arrow at the edge for one off screen.
enum class IndicatorType : std::int32_t {
    BOX = 0,
    ARROW = 1,
};
