#pragma once

namespace engine {
class Node;
}
class GameAssets;

// The two full-screen panels of the shell: the loading panel and the location-change screen.
class LoadingScreenContent {
public:
    static void BuildPromoPanel(engine::Node& canvas, GameAssets& assets);
    static void BuildChangeLocationPanel(engine::Node& canvas, GameAssets& assets);
};
