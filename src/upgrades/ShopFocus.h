#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class ItemView;
class UIUpgradeBuild;

// The keyboard's and the gamepad's way through the open shop: the direction keys (arrows, D-pad)
// move a visible focus over the page's items and its close button (up and down) and turn the page
// (left and right); the submit key (Enter, Space, the south button) presses what has the focus, as
// a tap would. The back key closes the shop through the shop itself.
class ShopFocus : public engine::Component {
public:
    static constexpr int kCloseStop = -1;  // the close button, above the first item

    UIUpgradeBuild* shop = nullptr;
    // The frame drawn round the focused item or button; it is moved into whatever has the focus.
    engine::Node* focusFrame = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The focused stop: an index into the page's shown items, or kCloseStop.
    int Focus() const { return focus; }
    // What the focus frame surrounds now (null while the shop is closed).
    const engine::Node* Focused() const;

private:
    void Navigate(int x, int y);
    void Submit();
    // Open with its items in place: what a tap could reach.
    bool Ready();
    engine::Node* StopNode();

    int focus = 0;
    bool wasOpen = false;
    std::vector<ItemView*> items;
};
