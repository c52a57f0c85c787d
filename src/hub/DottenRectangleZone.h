#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Node;
class Sprite;
class Text;
}  // namespace engine

// The dotted price rectangle of a zone for sale: the coin icon and the coins still missing, counted
// towards a new amount over 0.6 s.
class DottenRectangleZone : public engine::Component {
public:
    static constexpr float kCountSeconds = 0.6f;

    engine::Image* iconResource = nullptr;
    engine::Text* countText = nullptr;
    // Where flying coins aim.
    engine::Node* PointMoveResources = nullptr;
    std::string countFormat = "x{0}";

    void Set(const engine::Sprite* icon, int count);
    // The price is hidden while the camera shows it under a head-up display control.
    void LateUpdate() override;

    int Count() const { return count; }

private:
    void ShowCount(int value);

    int count = 0;
    engine::Tween countTween;
};
