#pragma once

#include <string>

#include "core/ResourceType.h"

namespace engine {
class Sprite;
}

// The six resource icons, drawn in code with thick outlines so they read at 48 px: a gold coin,
// a head for each witch kind (antlers, horns, tall hat, wolf ears) and a burning torch.
// Each is made on first use and kept in the sprite library under its name.
class ResourceIcons {
public:
    static constexpr int kSize = 128;

    static const engine::Sprite& Icon(ResourceType type);
    static std::string Name(ResourceType type);
};
