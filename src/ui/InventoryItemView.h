#pragma once

#include <string>

#include "core/ResourceType.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class InventoryItem;
class ResourcesStorage;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One counter of the inventory column: the resource's icon and its count, which counts up or down
// to a new value and shakes when it changes.
class InventoryItemView : public engine::Component {
public:
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kShakeSeconds = 0.3f;
    static constexpr float kShakeStrength = 0.15f;
    static constexpr int kShakeVibrato = 10;
    static constexpr float kShakeRandomness = 90.0f;

    ResourcesStorage* resourcesStorageSO = nullptr;
    ::ResourceType ResourceType = ::ResourceType::Coin;
    engine::Image* iconImage = nullptr;
    engine::Text* countText = nullptr;
    std::string countFormat = "<size=40>x</color>{0}";

    void Awake() override;

    void Config(const InventoryItem& item);
    void Hide();

    int CurrencyCount() const { return currencyCount; }
    // countFormat with `count` in place of {0}, written into `out` in place so that a label that
    // counts every frame keeps its buffer.
    void FormatCount(int count, std::string& out) const;

private:
    engine::Tween countTween;
    int currencyCount = 0;
};
