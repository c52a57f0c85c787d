#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Node;
}
class GameAssets;
class UIMiniGame;

// The torch mini-game's panel: a swipe area over the whole screen (so the joystick under it takes no
// touch), the hint to swipe up with a bobbing arrow, and the torches left.
class MiniGameContent {
public:
    // The part of the screen (0..1 from the bottom left) the panel's hint and counter leave free
    // for the lighting shot, on a portrait and on a landscape screen.
    static constexpr glm::vec2 kShotPortraitLow{0.05f, 0.33f};
    static constexpr glm::vec2 kShotPortraitHigh{0.95f, 0.86f};
    static constexpr glm::vec2 kShotLandscapeLow{0.03f, 0.22f};
    static constexpr glm::vec2 kShotLandscapeHigh{0.56f, 0.76f};

    static UIMiniGame& Build(engine::Node& canvas, GameAssets& assets);
};
