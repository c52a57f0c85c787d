#pragma once

#include <string>
#include <string_view>

#include "core/WorldType.h"
#include "engine/render/Sprite.h"

class LocationCard;

// Each world's name and picture for the loading and travel screens. A picture is a landscape painted
// in code (sky, hills, the world's own props in its colours), made the first time it is asked for (the
// loading screen asks for all of them, a band of rows a frame) and kept in the sprite library.
class LocationArt {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 288;

    // A world's picture painted a band of rows at a time, from the top: the same pixels as painting
    // it whole, spread over frames so that none pays for a whole picture.
    class Painting {
    public:
        explicit Painting(WorldType world);
        // Paints up to `rows` more rows; true once every row is painted.
        bool Paint(int rows);
        bool Done() const { return paintedRows == kHeight; }
        // The picture as the loading and travel screens show it: painted to the end and kept in the
        // sprite library (the one kept first, if another painting of the world got there before).
        const engine::Sprite& Keep();
        // What is painted so far.
        const engine::Sprite& SoFar() const { return sprite; }

    private:
        WorldType world;
        engine::Sprite sprite;
        int paintedRows = 0;
    };

    static std::string_view Title(WorldType world);
    static std::string SpriteName(WorldType world);
    // Gives a card the name and the picture of every world, each painted as the card asks.
    static void Fill(LocationCard& card);
};
