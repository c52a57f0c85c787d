#pragma once

#include "core/ResourceType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "resources/ResourcesStackNotify.h"

class PlayerStorage;
class ResourcesStorage;
class StackNotify;

// On the hero: what it collects is gathered per resource type and credited to the inventory once no
// more of that type has come for a moment, with one floating number over the hero for the whole
// amount. Types complete at the same time are credited one after the other.
class ResourcesStack : public engine::Component {
public:
    static constexpr float kHitPointHeight = 2.5f;

    PlayerStorage* playerStorageSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    ResourcesStackNotify ResourcesStackNotifies;
    // Pace of the delivery checks, in seconds.
    float checkDelayNotify = 0.3f;

    void OnEnable() override;
    void OnDisable() override;

    // A collected amount, credited once its type has been quiet for a moment.
    void AddNotify(ResourceType type, int count);
    // Gathered and not credited yet.
    int GatheringCount(ResourceType type) const { return ResourcesStackNotifies.GetCount(type); }
    // Coins this stack has credited to the inventory in this run.
    int CoinsCollected() const { return coinsCollected; }

private:
    void AddedNotify();
    void CompletedNotify();
    engine::Routine DeliveryRoutine();
    void Credit(StackNotify notify);

    engine::RoutineHandle deliveryRoutine;
    int coinsCollected = 0;
};
