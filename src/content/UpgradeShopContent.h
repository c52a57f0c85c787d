#pragma once

namespace engine {
class Node;
}
class GameAssets;

// The upgrade shop panel: a dimmed backdrop, and a window with the page tabs ("UPGRADE" for the
// hero's rope, attack and bag, "STAFF" for the fire staff), the item list and a close button.
class UpgradeShopContent {
public:
    static void Build(engine::Node& canvas, GameAssets& assets);
};
