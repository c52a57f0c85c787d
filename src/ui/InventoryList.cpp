#include "ui/InventoryList.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UIRect.h"
#include "persistence/PlayerStorage.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "ui/InventoryItemView.h"

void InventoryList::OnEnable() {
    if (playerInventoryContainer != nullptr) {
        engine::TweenEngine& tweens = GetScene().Tweens();
        tweens.KillTarget(playerInventoryContainer);
        tweens.AnchorPosX(*playerInventoryContainer, 0.0f, kSlideSeconds);
    }
    StopRoutine(refreshRoutine);
    refreshRoutine = StartRoutine(RefreshLoop());
}

void InventoryList::Update() {
    // The view pass: one view per frame, in list order. A pass asked for while one runs starts when
    // it ends, so that every view is refreshed however long the list is.
    if (passCursor >= inventoryItems.size()) {
        if (!passRequested) return;
        passRequested = false;
        passCursor = 0;
        if (inventoryItems.empty()) return;
    }
    InventoryItemView* view = inventoryItems[passCursor++];
    if (view == nullptr) return;
    const InventoryItem* item = FindItem(view->ResourceType);
    if (item == nullptr || item->Count <= 0) {
        view->Hide();
    } else {
        view->Config(*item);
    }
}

const InventoryItem* InventoryList::FindItem(ResourceType type) const {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return nullptr;
    for (const InventoryItem& item : playerStorageSO->ConcretePlayerData->PlayerInventory.InventoryItems()) {
        if (item.ResourceType == type) return &item;
    }
    return nullptr;
}

bool InventoryList::StillSubscribed(const engine::Hook<>::Subscriber& entry) {
    const std::shared_ptr<const engine::Hook<>::List> now = UpdatePlayerInventoryAction.Subscribers();
    return std::any_of(now->begin(), now->end(), [&](const auto& s) { return s.Matches(entry); });
}

bool InventoryList::CallsNow(const engine::Hook<>::Subscriber& entry) const {
    // A plain tutorial step looks at the inventory only while the arrow leads to it; the steps of
    // the hub's places (subclasses) always do.
    const TutorialController* tutorial =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    const TutorialTarget* target = tutorial != nullptr ? tutorial->FindTarget(entry.target) : nullptr;
    if (target == nullptr || typeid(*target) != typeid(TutorialTarget)) return true;
    const TutorialArrow* arrow = dependencyContainerSO->TutorialArrow;
    return arrow != nullptr && arrow->TutorialTarget == target;
}

engine::Routine InventoryList::RefreshLoop() {
    for (;;) {
        passRequested = true;
        if (!UpdatePlayerInventoryAction.HasSubscribers()) {
            co_await engine::WaitSeconds{kIdleSeconds};
            continue;
        }
        int calls = 0;
        delegates = UpdatePlayerInventoryAction.Subscribers();
        for (const engine::Hook<>::Subscriber& entry : *delegates) {
            // A listener that left while we waited (disabled or destroyed) is not called.
            if (!StillSubscribed(entry) || !CallsNow(entry)) continue;
            entry.Invoke();
            ++calls;
            co_await engine::WaitSeconds{kCallSpacingSeconds};
        }
        co_await engine::NextFrame{};
        // A crowded pass is normal in a full hub; noted once (an info line, seen with a verbose
        // log), since a warning every pass read as a fault.
        if (calls >= kWarnCalls && !crowdingNoted) {
            crowdingNoted = true;
            engine::Log::Info("invoked: " + std::to_string(calls) + "/" + std::to_string(delegates->size()));
        }
    }
}
