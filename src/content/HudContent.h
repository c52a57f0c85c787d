#pragma once

namespace engine {
class Node;
}
class GameAssets;

// The play-time interface: the head-up display (witch counter, home button, targeting hint,
// inventory column, off-screen markers), then the level-end panel and the result panel, in that
// order so that the level-end panel is the one shown for a cleared location.
class HudContent {
public:
    static void Build(engine::Node& canvas, GameAssets& assets);

private:
    static void BuildGamePanel(engine::Node& canvas, GameAssets& assets);
    static void BuildLevelEndPanel(engine::Node& canvas, GameAssets& assets);
    static void BuildResultPanel(engine::Node& canvas);
};
