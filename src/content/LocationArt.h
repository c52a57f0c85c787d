#pragma once

#include <string>
#include <string_view>

#include "core/WorldType.h"

namespace engine {
class Sprite;
}
class LocationCard;

// Each world's name and picture for the loading and travel screens. A picture is a landscape painted
// in code (sky, hills, the world's own props in its colours), made the first time it is asked for and
// kept in the sprite library, so a run pays only for the places it goes to.
class LocationArt {
public:
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 288;

    static std::string_view Title(WorldType world);
    static std::string SpriteName(WorldType world);
    static const engine::Sprite& Picture(WorldType world);
    // Gives a card the name and the picture of every world.
    static void Fill(LocationCard& card);
};
