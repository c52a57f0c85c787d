#pragma once

#include <vector>

namespace engine {
class Sprite;
}

// The icons that pop over cheering visitors, drawn in code with the resource icons' thick outline:
// a heart, a laughing face and an exclamation mark. Each is made on first use and kept in the
// sprite library under "Reaction/...".
class ReactionIcons {
public:
    static constexpr int kSize = 128;

    static const engine::Sprite& Heart();
    static const engine::Sprite& Laugh();
    static const engine::Sprite& Exclamation();
    // All three, for a pillar's reactions.
    static std::vector<const engine::Sprite*> All();
};
