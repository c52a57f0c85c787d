#pragma once

#include <stdexcept>
#include <vector>

#include "camera/CineCameraController.h"
#include "core/GameStorage.h"
#include "engine/ui/UIRect.h"
#include "hub/BarEventZone.h"
#include "journeys/HubJourney.h"
#include "upgrades/ArrowTargetPayPropery.h"
#include "upgrades/ItemView.h"
#include "upgrades/UIUpgradeBuild.h"
#include "upgrades/UpgradeBuild.h"

// A game in the hub with the upgrade station: the hero walks onto its zone, the shop opens and its
// buttons are tapped where they are drawn.
struct ShopJourney : HubJourney {
    UIUpgradeBuild& Shop() { return Panel<UIUpgradeBuild>(); }
    UpgradeBuild& Station() { return *session->Scene().Root().GetComponentInChildren<UpgradeBuild>(); }
    ArrowTargetPayPropery& Arrow() {
        return *session->Scene().Root().GetComponentInChildren<ArrowTargetPayPropery>();
    }
    Balance& GameBalance() { return Assets().gameStorage.GameParameters().Balance; }
    PlayerPropertySet& Set(PlayerPropertyType type) {
        for (PlayerPropertySet& set : GameBalance().playerPropertySets) {
            if (set.PlayerPropertyType == type) return set;
        }
        throw std::logic_error("no such property set");
    }
    int PropertyLevel(PlayerPropertyType type) {
        return Record().PlayerPropertiesValues.GetPropertyLevel(type);
    }
    int MaxLevel(PlayerPropertyType type) { return static_cast<int>(Set(type).BalanceCurve.LastKeyTime()); }
    CameraType Camera() { return Registry().CameraController->CurrencyCameraType(); }

    std::vector<ItemView*> ShownItems() {
        std::vector<ItemView*> items;
        Shop().ShownItems(items);
        return items;
    }
    // Open, with the window and every item of the page slid into place.
    bool ShopReady() {
        if (!Shop().IsShown() || !Shop().IsOpen() || Shop().windowTransform->AnchoredPosition().y != 0.0f)
            return false;
        const std::vector<ItemView*> items = ShownItems();
        if (items.empty()) return false;
        for (const ItemView* item : items) {
            if (item->container->AnchoredPosition().y != 0.0f) return false;
        }
        return true;
    }
    // Walks onto the station's floor zone, stands there, and waits for the shop.
    void OpenTheShop() {
        ASSERT_TRUE(WalkTo(Station().eventZone->GetNode().Position(), 20.0)) << "the station is out of reach";
        ASSERT_TRUE(RunUntil([&] { return ShopReady(); }, 5.0)) << "the shop does not open";
    }
    PageButton& PageButtonOf(ItemView::UpgradeType page) {
        for (PageButton& button : Shop().pageButtons) {
            if (button.ButtonType == page) return button;
        }
        throw std::logic_error("no such page button");
    }
    bool Notice(ItemView::UpgradeType page) {
        return PageButtonOf(page).notifyTransform->GetNode().ActiveSelf();
    }
    // Taps the page's button and waits for its items.
    void OpenPage(ItemView::UpgradeType page) {
        Tap(*PageButtonOf(page).button);
        ASSERT_TRUE(RunUntil([&] { return ShopReady() && Shop().CurrencyPage() == page; }, 3.0));
    }
    // The shown item of the property, on whichever page it is listed.
    ItemView& Item(PlayerPropertyType type) {
        for (ItemView::UpgradeType page :
             {Shop().CurrencyPage(), ItemView::UpgradeType::Upgrade, ItemView::UpgradeType::Personal}) {
            if (Shop().CurrencyPage() != page) OpenPage(page);
            for (ItemView* item : ShownItems()) {
                if (item->PropertySet->PlayerPropertyType == type) return *item;
            }
        }
        throw std::logic_error("the shop lists no such property");
    }
    void TapBuy(PlayerPropertyType type) { Tap(*Item(type).buttonUpgrade); }
};
