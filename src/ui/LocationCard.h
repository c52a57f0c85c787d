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
        // Paints up to that many more rows of the picture; the picture once it is whole, else null.
        std::function<const engine::Sprite*(int rows)> paint;
    };
    std::map<WorldType, Look> looks;  // authored, one per world
    engine::Node* root = nullptr;     // hidden while no place is shown
    engine::Text* titleText = nullptr;
    engine::Image* pictureImage = nullptr;

    // Shows the world's name and picture, painting what is left of the picture now; nothing (the
    // card hidden) for a world without a look.
    void Show(std::optional<WorldType> world);
    // The same once PaintNext has painted the world's picture, which it paints first; hidden till then.
    void ShowWhenPainted(WorldType world);
    // Paints up to `rows` rows of a picture not painted yet; false once every picture is painted.
    bool PaintNext(int rows);
    std::optional<WorldType> Shown() const { return shown; }

private:
    const engine::Sprite* Paint(WorldType world, const Look& look, int rows);

    std::optional<WorldType> shown;
    std::optional<WorldType> waiting;
    std::map<WorldType, const engine::Sprite*> painted;
};
