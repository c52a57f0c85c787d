#pragma once

class GameStorage;
class PlayerStorage;

// The authored balance: property curves, prices, pillar rewards, witch and visitor numbers, the
// world order and the warning colour.
class GameStorageContent {
public:
    // Fills `storage`; its balance reads the player's levels from `playerStorage`.
    static void Fill(GameStorage& storage, PlayerStorage& playerStorage);
};
