#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/WorldType.h"

namespace engine {
class Image;
class Node;
class Sprite;
class Text;
}  // namespace engine

// The name and the picture of the place a loading or travel screen leads to.
class LocationCard {
public:
    struct Look {
        std::string title;
        // The picture, painted on the first call.
        std::function<const engine::Sprite&()> picture;
    };
    std::map<WorldType, Look> looks;  // authored, one per world
    engine::Node* root = nullptr;     // hidden while no place is known
    engine::Text* titleText = nullptr;
    engine::Image* pictureImage = nullptr;

    // Shows the world's name and picture; nothing (the card hidden) for a world without a look.
    void Show(std::optional<WorldType> world);
    // Paints one picture no one has asked for yet; false once every picture is painted.
    bool PaintNext();
    std::optional<WorldType> Shown() const { return shown; }

private:
    const engine::Sprite& Picture(WorldType world, const Look& look);

    std::optional<WorldType> shown;
    std::map<WorldType, const engine::Sprite*> painted;
};
