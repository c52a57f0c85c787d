/*
 * Lets the focus walk the open shop: the close button comes first, then the shown items, and
 * sideways input changes page through the page button's own click.
 */
#include "upgrades/ShopFocus.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "upgrades/ItemView.h"
#include "upgrades/UIUpgradeBuild.h"

void ShopFocus::Awake() {
    FocusRing::Awake();
    // Room for two pages of items, so that gathering up to that many does not reallocate.
    items.reserve(UIUpgradeBuild::kItemsPerPage * 2);
}

bool ShopFocus::GatherStops(std::vector<Stop>& out) {
    out.clear();
    if (shop == nullptr || !shop->IsOpen() || !shop->IsShown()) return false;
    shop->ShownItems(items);
    if (items.empty()) return false;
    out.push_back(
        {shop->buttonClose != nullptr ? &shop->buttonClose->GetNode() : nullptr, shop->buttonClose});
    for (ItemView* item : items)
        out.push_back({item->container != nullptr ? &item->container->GetNode() : &item->GetNode(),
                       item->buttonUpgrade});
    return true;
}

void ShopFocus::Sideways(int x) {
    // Left to the first page, right to the second, as their buttons stand.
    const std::size_t page = x < 0 ? 0 : shop->pageButtons.size() - 1;
    // With no page buttons, size() - 1 wraps to a huge index, which the first test rejects.
    if (page < shop->pageButtons.size() && shop->pageButtons[page].button != nullptr &&
        shop->pageButtons[page].ButtonType != shop->CurrencyPage()) {
        shop->pageButtons[page].button->OnClickAction.Raise();
        // The page change replaces the items, so the focus starts over.
        SetFocus(FirstStop());
    }
}
