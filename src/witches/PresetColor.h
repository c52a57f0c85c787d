#pragma once

#include "engine/math/Color.h"
#include "witches/StateBarType.h"

// The badge's colours for one badge type.
struct PresetColor {
    ::StateBarType StateBarType = ::StateBarType::Good;
    engine::Color FaceColor;
    engine::Color ShadowColor;
};
