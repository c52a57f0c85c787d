#pragma once

#include <vector>

#include "ui/FocusRing.h"

class ItemView;
class UIUpgradeBuild;

// The keyboard's and the gamepad's way through the open shop: up and down move the focus over the
// close button and the page's items (the close button above the first item), left and right turn
// the page, and the submit key presses the focused price or the close button. The back key closes
// the shop through the shop itself.
class ShopFocus : public FocusRing {
public:
    static constexpr int kCloseStop = 0;  // the item at index i is stop i + 1

    UIUpgradeBuild* shop = nullptr;

    void Awake() override;

protected:
    bool GatherStops(std::vector<Stop>& out) override;
    // Each opening starts on the first item, where the tutorial's upgrade waits.
    int FirstStop() const override { return kCloseStop + 1; }
    void Sideways(int x) override;

private:
    std::vector<ItemView*> items;
};
