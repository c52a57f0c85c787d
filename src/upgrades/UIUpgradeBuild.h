#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/PlayerPropertyType.h"
#include "engine/events/Hook.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "ui/IInterfacePanel.h"
#include "upgrades/ItemView.h"
#include "upgrades/PageButton.h"

class DependencyContainer;
class GameStorage;
class PageNotifields;
class PlayerStorage;
namespace engine {
class Button;
class Image;
class UIRect;
}  // namespace engine

// The upgrade shop: a window over the game with two pages of properties to buy. It opens on the
// store camera, slides in once the camera is there, and closes back to the game camera.
class UIUpgradeBuild : public engine::Component, public IInterfacePanel {
public:
    // A page should be loaded again (after a purchase: the same page, without the slide-in).
    static inline engine::Hook<ItemView::UpgradeType, bool> OnUpdateWindowAction;
    // A property level was bought.
    static inline engine::Hook<PlayerPropertyType> OnUpgradePlayerPropertyAction;

    static constexpr float kCameraBlend = 0.5f;
    static constexpr float kHiddenY = -2000.0f;
    static constexpr float kItemDelayStep = 0.15f;
    static constexpr int kItemsPerPage = 5;
    static constexpr std::int64_t kVibrateMs = 20;

    // One item template of a page.
    struct ItemTemplate {
        ItemView::UpgradeType ViewType = ItemView::UpgradeType::Upgrade;
        engine::Template Build;
    };

    ::UIPanelType uiPanelType = ::UIPanelType::UpgradeBuild;
    engine::UIRect* panelContainer = nullptr;
    GameStorage* gameStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    float animationDuration = 0.6f;
    engine::Color colorBackgroundShow;
    engine::Color colorBackgroundHide;
    std::vector<PlayerPropertyType> upgradePlayerProperties;
    std::vector<PlayerPropertyType> personalPlayerProperties;
    engine::Button* buttonClose = nullptr;
    std::vector<ItemTemplate> itemTemplates;
    engine::UIRect* itemsExchangeContainer = nullptr;
    engine::Image* imageBackground = nullptr;
    engine::UIRect* windowTransform = nullptr;
    PageNotifields* pageNotifields = nullptr;
    std::vector<PageButton> pageButtons;
    bool showTutorial = false;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;
    // Registers the panel, fills the item pool and wires the buttons.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LoadWindow(ItemView::UpgradeType page, bool first);
    // The close button's work: back to the game panel and the game camera.
    void Close();

    ItemView::UpgradeType CurrencyPage() const { return currencyPage; }
    const std::vector<ItemView*>& ItemUpgrades() const { return itemUpgrades; }
    // The items shown on the current page, in list order.
    void ShownItems(std::vector<ItemView*>& out) const;
    // Opened and not closed since (the window may still be sliding in).
    bool IsOpen() const { return open; }

private:
    ItemView* CreateItem(ItemView::UpgradeType type);
    ItemView* GetFreeItem(ItemView::UpgradeType type);
    const std::vector<PlayerPropertyType>& PageProperties(ItemView::UpgradeType type) const;
    bool PageNotified(ItemView::UpgradeType type) const;
    bool AvialableTutorialHandByProperty(PlayerPropertyType property) const;
    bool AvialableTutorialHandByPage(ItemView::UpgradeType type) const;
    // The tutorial's current upgrade target: (active, property).
    std::pair<bool, PlayerPropertyType> CurrencyTargetProperty() const;
    void CameraArrived();
    // The back key closes the shop like its close button.
    void BackPressed();
    void OpenPage(ItemView::UpgradeType page);

    ItemView::UpgradeType currencyPage = ItemView::UpgradeType::Upgrade;
    std::vector<ItemView*> itemUpgrades;
    bool open = false;
};
