/*
 * Runs the shop window from opening to closing and fills its two pages from a pool of item views.
 * Show puts the window in its hidden position and calls for the store camera; the camera's
 * callback, CameraArrived, then starts the slide-in and loads the upgrade page. LoadWindow is also
 * reached from the page buttons and from OnUpdateWindowAction; it frees the whole pool, then takes
 * one item for each property of the page. The `open` flag says whether the shop is wanted and the
 * panel's active state whether it is still on screen, so the two differ during the slide-out.
 */
#include "upgrades/UIUpgradeBuild.h"

#include "effects/SoundManager.h"
#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "effects/VibrationController.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "hero/PlayerController.h"
#include "tutorial/TutorialController.h"
#include "ui/FocusRing.h"
#include "ui/UIController.h"
#include "upgrades/PageNotifields.h"

void UIUpgradeBuild::Awake() {
    Init();
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(false);
    // With both templates present this makes five items for each page. GetFreeItem adds more when
    // a page lists more properties than that.
    for (int i = 0; i < kItemsPerPage; ++i) {
        CreateItem(ItemView::UpgradeType::Personal);
        CreateItem(ItemView::UpgradeType::Upgrade);
    }
    if (buttonClose != nullptr) {
        // Clearing first leaves Close as the only handler, so one press closes once.
        buttonClose->OnClickAction.Clear();
        buttonClose->OnClickAction.Add(this, &UIUpgradeBuild::Close);
    }
    // Only the first button of each page type gets a listener.
    for (ItemView::UpgradeType page : {ItemView::UpgradeType::Upgrade, ItemView::UpgradeType::Personal}) {
        for (PageButton& button : pageButtons) {
            if (button.ButtonType != page) continue;
            // `page` is captured by value because the loop variable is gone by the time the button
            // is pressed.
            button.SetListner(this, [this, page] { OpenPage(page); });
            break;
        }
    }
}

void UIUpgradeBuild::OnEnable() {
    OnUpdateWindowAction.Add(this, &UIUpgradeBuild::LoadWindow);
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene()))
        input->BackAction.Add(this, &UIUpgradeBuild::BackPressed);
}

void UIUpgradeBuild::OnDisable() {
    // The hook is static and outlives this component, so each Add in OnEnable needs its Remove
    // here.
    OnUpdateWindowAction.Remove(this, &UIUpgradeBuild::LoadWindow);
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene()))
        input->BackAction.Remove(this, &UIUpgradeBuild::BackPressed);
}

void UIUpgradeBuild::BackPressed() {
    // A panel opened over the shop (the settings bar) takes this press; the next one is the shop's.
    const FocusRing* top = FocusRing::Top(GetScene());
    // Rings are compared by the node they sit on: a top ring on the shop's own node, or no ring at
    // all, lets the press through.
    if (top != nullptr && &top->GetNode() != &GetNode()) return;
    // During the slide-out `open` is already false, so a second press does not run Close again.
    if (open) Close();
}

bool UIUpgradeBuild::IsShown() const {
    // Stays true through the slide-out, because the panel is switched off only when that tween
    // completes; IsOpen turns false as soon as Hide starts.
    return panelContainer != nullptr && panelContainer->GetNode().ActiveSelf();
}

void UIUpgradeBuild::Show() {
    if (panelContainer == nullptr || dependencyContainerSO == nullptr) {
        engine::Log::Error("The upgrade shop has no window or registry; it stays closed");
        return;
    }
    engine::TweenEngine& tweens = GetScene().Tweens();
    // A show during the slide-out takes the window back before the slide-out can close it.
    if (imageBackground != nullptr) tweens.KillTarget(imageBackground);
    if (windowTransform != nullptr) tweens.KillTarget(windowTransform);
    open = true;
    panelContainer->GetNode().SetActive(true);
    // A show in mid slide-out also starts again from the hidden pose, and the window waits there
    // for the camera.
    if (imageBackground != nullptr) imageBackground->color = colorBackgroundHide;
    if (windowTransform != nullptr) windowTransform->SetAnchoredPosition({0.0f, kHiddenY});
    engine::Node* hero = dependencyContainerSO->PlayerController != nullptr
                             ? &dependencyContainerSO->PlayerController->GetNode()
                             : nullptr;
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::Store, hero, FollowType::All);
    CineCameraController::ChangeCameraAction.Raise(CameraType::Store, kCameraBlend,
                                                   [this] { CameraArrived(); });
}

void UIUpgradeBuild::CameraArrived() {
    // Closed while the camera was on its way: the window stays out.
    if (!open) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    if (imageBackground != nullptr) {
        // A tween still running on the same target would fight the new one over its value.
        tweens.KillTarget(imageBackground);
        tweens.ImageColor(*imageBackground, colorBackgroundShow, animationDuration);
    }
    if (windowTransform != nullptr) {
        tweens.KillTarget(windowTransform);
        tweens.AnchorPosY(*windowTransform, 0.0f, animationDuration);
    }
    LoadWindow(ItemView::UpgradeType::Upgrade, true);
}

void UIUpgradeBuild::Hide() {
    // Cleared before the early return, so a camera callback still on its way finds the shop closed
    // whatever the panel's state.
    open = false;
    if (!IsShown()) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    if (imageBackground != nullptr) {
        tweens.KillTarget(imageBackground);
        tweens.ImageColor(*imageBackground, colorBackgroundHide, animationDuration);
    }
    engine::Node& container = panelContainer->GetNode();
    // With no window to slide there is no tween whose completion could switch the panel off, so it
    // goes at once.
    if (windowTransform == nullptr) {
        container.SetActive(false);
        return;
    }
    tweens.KillTarget(windowTransform);
    tweens.AnchorPosY(*windowTransform, kHiddenY, animationDuration).OnComplete([&container] {
        container.SetActive(false);
    });
}

// Leaves `open` and the window alone and only raises requests; the flag is written by Show and
// Hide.
void UIUpgradeBuild::Close() {
    VibrationController::Vibrate(kVibrateMs);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::Game);
    CineCameraController::ChangeCameraAction.Raise(CameraType::GameCamera, kCameraBlend, nullptr);
}

// There is no check for the page already shown: pressing its button loads it again as a first
// load.
void UIUpgradeBuild::OpenPage(ItemView::UpgradeType page) {
    LoadWindow(page, true);
    VibrationController::Vibrate(kVibrateMs);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
}

void UIUpgradeBuild::LoadWindow(ItemView::UpgradeType page, bool first) {
    currencyPage = page;
    // The first pass draws every button as unselected; the second selects the one for this page.
    for (PageButton& button : pageButtons)
        button.Show(false, PageNotified(button.ButtonType), AvialableTutorialHandByPage(button.ButtonType));
    for (PageButton& button : pageButtons) {
        if (button.ButtonType != page) continue;
        // The shown page's button never points at itself.
        button.Show(true, PageNotified(page), false);
        break;
    }
    // Items of both pages are freed before any is taken. GetFreeItem would otherwise find the old
    // page's items busy and make new ones on each load.
    for (ItemView* item : itemUpgrades)
        item->Reserve();
    if (gameStorageSO == nullptr) {
        engine::Log::Error("The upgrade shop has no balance; its page stays empty");
        return;
    }
    const Balance& balance = gameStorageSO->GameParameters().Balance;
    float delay = 0.0f;
    for (PlayerPropertyType property : PageProperties(page)) {
        const PlayerPropertySet* set = balance.GetPropertySet(property);
        if (set == nullptr) {
            engine::Log::Error("The upgrade shop lists a property without a set: " +
                               std::to_string(static_cast<int>(property)));
            continue;
        }
        ItemView* item = GetFreeItem(page);
        if (item == nullptr) continue;
        item->Config(*set, AvialableTutorialHandByProperty(property), delay, first);
        // The delay grows only after an item is configured, so a skipped property leaves no gap:
        // three items get 0, 0.15 and 0.3.
        delay += kItemDelayStep;
    }
}

// Pool order matches page order, since LoadWindow frees everything first and GetFreeItem takes the
// earliest free item of the page's type.
void UIUpgradeBuild::ShownItems(std::vector<ItemView*>& out) const {
    out.clear();
    for (ItemView* item : itemUpgrades) {
        if (item->IsBusy && item->ViewType == currencyPage) out.push_back(item);
    }
}

ItemView* UIUpgradeBuild::CreateItem(ItemView::UpgradeType type) {
    for (const ItemTemplate& itemTemplate : itemTemplates) {
        if (itemTemplate.ViewType != type) continue;
        engine::Node* parent =
            itemsExchangeContainer != nullptr ? &itemsExchangeContainer->GetNode() : &GetNode();
        engine::Node& node = GetScene().Instantiate(itemTemplate.Build, parent, "Item");
        ItemView* item = node.GetComponentInChildren<ItemView>();
        if (item == nullptr) {
            engine::Log::Error("An upgrade shop item template makes no item view");
            return nullptr;
        }
        // GetFreeItem and ShownItems match items by this field, so it must carry the requested
        // page before the item joins the pool's use.
        item->ViewType = type;
        itemUpgrades.push_back(item);
        item->Reserve();
        return item;
    }
    engine::Log::Error("The upgrade shop has no item template for page " +
                       std::to_string(static_cast<int>(type)));
    return nullptr;
}

// Can return null when the page has no usable template; CreateItem has logged the reason by then.
ItemView* UIUpgradeBuild::GetFreeItem(ItemView::UpgradeType type) {
    for (ItemView* item : itemUpgrades) {
        if (!item->IsBusy && item->ViewType == type) return item;
    }
    return CreateItem(type);
}

const std::vector<PlayerPropertyType>& UIUpgradeBuild::PageProperties(ItemView::UpgradeType type) const {
    return type == ItemView::UpgradeType::Upgrade ? upgradePlayerProperties : personalPlayerProperties;
}

bool UIUpgradeBuild::PageNotified(ItemView::UpgradeType type) const {
    if (pageNotifields == nullptr) return false;
    for (PlayerPropertyType property : PageProperties(type)) {
        if (pageNotifields->CanPay(property)) return true;
    }
    return false;
}

std::pair<bool, PlayerPropertyType> UIUpgradeBuild::CurrencyTargetProperty() const {
    // The tutorial answers through its controller in the registry; without one there is no target.
    const TutorialController* tutorial =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    // The property is only a filler here; callers must check the flag before reading it.
    if (tutorial == nullptr) return {false, PlayerPropertyType::AttackForce};
    return tutorial->GetCurrencyTargetProperty();
}

bool UIUpgradeBuild::AvialableTutorialHandByProperty(PlayerPropertyType property) const {
    const auto [active, target] = CurrencyTargetProperty();
    if (!active || property != target) return false;
    // The hand points only where the buy button takes the tap.
    return pageNotifields != nullptr && pageNotifields->CanPay(property);
}

// Marks the button of the page that holds the tutorial's target, and only while that target can be
// paid for.
bool UIUpgradeBuild::AvialableTutorialHandByPage(ItemView::UpgradeType type) const {
    for (PlayerPropertyType property : PageProperties(type)) {
        if (AvialableTutorialHandByProperty(property)) return true;
    }
    return false;
}
