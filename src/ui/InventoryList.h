#pragma once

#include <memory>
#include <vector>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class InventoryItem;
class InventoryItemView;
class PlayerStorage;
namespace engine {
class UIRect;
}

// The column of resource counters. While it is shown it keeps refreshing the views from the player
// record, and calls the inventory listeners one at a time, 0.1 s apart, so that many listeners never
// land in the same frame.
class InventoryList : public engine::Component {
public:
    // Asks the inventory listeners to look at the record again.
    static inline engine::Hook<> UpdatePlayerInventoryAction;

    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kIdleSeconds = 0.1f;
    static constexpr float kCallSpacingSeconds = 0.1f;
    static constexpr int kWarnCalls = 6;

    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::UIRect* playerInventoryContainer = nullptr;
    std::vector<InventoryItemView*> inventoryItems;

    void OnEnable() override;
    // Runs the view pass: one view per frame.
    void Update() override;

private:
    engine::Routine RefreshLoop();
    const InventoryItem* FindItem(ResourceType type) const;
    static bool StillSubscribed(const engine::Hook<>::Subscriber& entry);
    // Whether this pass calls the entry (the tutorial's filter).
    bool CallsNow(const engine::Hook<>::Subscriber& entry) const;

    engine::RoutineHandle refreshRoutine;
    std::shared_ptr<const engine::Hook<>::List> delegates;
    // The next view of the running pass; a pass has ended when it reaches the end of the list.
    std::size_t passCursor = 0;
    bool passRequested = false;
    bool crowdingNoted = false;
};
