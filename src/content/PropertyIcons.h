#pragma once

#include <string>

#include "core/PlayerPropertyType.h"

namespace engine {
class Sprite;
}

// The four shop icons, drawn in code in the resource icons' style: a coiled rope with its harpoon
// tip, a striking harpoon head, a stuffed sack and a fire keeper's head with a torch.
// Each is made on first use and kept in the sprite library under its name.
class PropertyIcons {
public:
    static constexpr int kSize = 128;

    static const engine::Sprite& Icon(PlayerPropertyType type);
    static std::string Name(PlayerPropertyType type);
};
