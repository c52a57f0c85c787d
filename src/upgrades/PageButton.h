#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "upgrades/ItemView.h"

namespace engine {
class Button;
class LayoutElement;
class Text;
class UIRect;
}  // namespace engine

// One page tab of the shop: a tinted button whose caption and height grow while its page is shown,
// with a notice marker and a tutorial hand.
class PageButton {
public:
    static constexpr float kTintSeconds = 0.5f;
    static constexpr float kSizeSeconds = 0.3f;

    ItemView::UpgradeType ButtonType = ItemView::UpgradeType::Upgrade;
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    engine::LayoutElement* layoutElement = nullptr;
    engine::UIRect* notifyTransform = nullptr;
    engine::UIRect* handTransform = nullptr;
    int layoutHeightDefault = 0;
    int layoutHeightInteracted = 0;
    int fontSizeDefault = 0;
    int fontSizeInteracted = 0;
    engine::Color colorInteractable;
    engine::Color colorDefault;
    engine::Color textInterectable;
    engine::Color textDefault;

    // `show`: this page is the one shown.
    void Show(bool show, bool notify, bool hand);
    // The button's only click listener from now on, owned by `owner`.
    void SetListner(const void* owner, std::function<void()> action);

private:
    engine::Tween colorTween;
    engine::Tween textColorTween;
    engine::Tween heightTween;
    engine::Tween fontTween;
};
