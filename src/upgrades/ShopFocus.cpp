#include "upgrades/ShopFocus.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "upgrades/ItemView.h"
#include "upgrades/UIUpgradeBuild.h"

void ShopFocus::Awake() {
    items.reserve(UIUpgradeBuild::kItemsPerPage * 2);
    if (focusFrame != nullptr) focusFrame->SetActive(false);
}

void ShopFocus::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) {
        input->NavigateAction.Add(this, &ShopFocus::Navigate);
        input->SubmitAction.Add(this, &ShopFocus::Submit);
    }
}

void ShopFocus::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) {
        input->NavigateAction.Remove(this, &ShopFocus::Navigate);
        input->SubmitAction.Remove(this, &ShopFocus::Submit);
    }
}

bool ShopFocus::Ready() {
    if (shop == nullptr || !shop->IsOpen() || !shop->IsShown()) return false;
    shop->ShownItems(items);
    return !items.empty();
}

engine::Node* ShopFocus::StopNode() {
    if (focus == kCloseStop) return shop->buttonClose != nullptr ? &shop->buttonClose->GetNode() : nullptr;
    if (focus < 0 || focus >= static_cast<int>(items.size())) return nullptr;
    ItemView* item = items[static_cast<std::size_t>(focus)];
    return item->container != nullptr ? &item->container->GetNode() : &item->GetNode();
}

const engine::Node* ShopFocus::Focused() const {
    return focusFrame != nullptr && focusFrame->ActiveSelf() ? focusFrame->Parent() : nullptr;
}

void ShopFocus::Navigate(int x, int y) {
    if (!Ready()) return;
    if (x != 0) {
        // Left to the first page, right to the second, as their buttons stand.
        const std::size_t page = x < 0 ? 0 : shop->pageButtons.size() - 1;
        if (page < shop->pageButtons.size() && shop->pageButtons[page].button != nullptr &&
            shop->pageButtons[page].ButtonType != shop->CurrencyPage()) {
            shop->pageButtons[page].button->OnClickAction.Raise();
            focus = 0;
        }
        return;
    }
    // Up is towards the top of the window: from the first item to the close button.
    const int last = static_cast<int>(items.size()) - 1;
    focus = std::clamp(focus - y, static_cast<int>(kCloseStop), last);
}

void ShopFocus::Submit() {
    if (!Ready()) return;
    focus = std::clamp(focus, static_cast<int>(kCloseStop), static_cast<int>(items.size()) - 1);
    engine::Button* button =
        focus == kCloseStop ? shop->buttonClose : items[static_cast<std::size_t>(focus)]->buttonUpgrade;
    // As a tap: a button that cannot be pressed (too few coins, the top level) does nothing.
    if (button != nullptr && button->interactable && button->IsActiveAndEnabled())
        button->OnClickAction.Raise();
}

void ShopFocus::LateUpdate() {
    if (focusFrame == nullptr) return;
    const bool open = Ready();
    // Each opening starts on the first item, where the tutorial's upgrade waits.
    if (open && !wasOpen) focus = 0;
    wasOpen = open;
    engine::Node* target = open ? StopNode() : nullptr;
    if (target == nullptr) {
        if (focusFrame->ActiveSelf()) focusFrame->SetActive(false);
        return;
    }
    // Inside what has the focus, stretched over it and drawn last; moved only when the focus moves
    // (a page load reuses the pooled items).
    if (focusFrame->Parent() != target || target->Child(target->ChildCount() - 1) != focusFrame) {
        focusFrame->SetParent(&shop->GetNode(), false);
        focusFrame->SetParent(target, false);
    }
    if (!focusFrame->ActiveSelf()) focusFrame->SetActive(true);
}
