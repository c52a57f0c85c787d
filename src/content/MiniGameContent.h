#pragma once

namespace engine {
class Node;
}
class GameAssets;
class UIMiniGame;

// The torch mini-game's panel: a swipe area over the whole screen (so the joystick under it takes no
// touch), the hint to swipe up with a bobbing arrow, and the torches left.
class MiniGameContent {
public:
    static UIMiniGame& Build(engine::Node& canvas, GameAssets& assets);
};
