#pragma once

namespace engine {
class Node;
}
class GameAssets;

// The settings bar at the top left: a settings button that slides in a panel with the music, sound
// and vibration toggles. Made after the head-up display, so that it draws over it.
class InfoBarContent {
public:
    static void Build(engine::Node& canvas, GameAssets& assets);
};
