/*
 * Keeps reusable ground pickups and counts what the player has been given but has not collected.
 * Awake registers the pool and fills it with parked piles; while the component is enabled,
 * CreatePickUpAction places them through CreatePickUp, which reuses a free pile or makes another.
 * A pile's active flag is its only busy mark, so collecting it frees it without a call to the
 * pool. Amounts still flying towards the ground are counted separately, and CountUncollected adds
 * both for the save.
 */
#include "resources/PickUpsPoolController.h"

#include <algorithm>
#include <string>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "resources/PickUpResource.h"
#include "resources/ResourcesStorage.h"

namespace {

// Types in this list get piles in advance; another type would get its first one on demand.
constexpr ResourceType kAllTypes[] = {ResourceType::Coin,        ResourceType::Witch_Deer,
                                      ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                                      ResourceType::Witch_Wolf,  ResourceType::Torch};

std::string TypeText(ResourceType type) {
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void PickUpsPoolController::Awake() {
    if (dependencyContainerSO != nullptr) {
        dependencyContainerSO->PickUpsPoolController = this;
    } else {
        engine::Log::Error(
            "PickUpsPoolController has no registry; pickups cannot reach the hero and a save "
            "cannot count them");
    }
    // Coins have their own count, hence the minus one: with 4 per type and 10 coins, 5 * 4 + 10 =
    // 30 slots. A negative coin count reserves nothing and creates nothing.
    pickUpResourcesPool.reserve((std::size(kAllTypes) - 1) * kInitialPickUpsPerType +
                                static_cast<std::size_t>(std::max(coinPickUps, 0)));
    for (ResourceType type : kAllTypes) {
        const int count = type == ResourceType::Coin ? coinPickUps : kInitialPickUpsPerType;
        for (int i = 0; i < count; ++i) {
            if (CreatePickUpResource(type) == nullptr) break;  // logged once for the type
        }
    }
}

void PickUpsPoolController::OnEnable() {
    // Paired with the removal in OnDisable, so a disabled pool does not answer the action.
    CreatePickUpAction.Add(this, &PickUpsPoolController::CreatePickUp);
}

void PickUpsPoolController::OnDisable() {
    CreatePickUpAction.Remove(this, &PickUpsPoolController::CreatePickUp);
}

void PickUpsPoolController::CreatePickUp(glm::vec3 position, glm::vec3 rotation, ResourceType type,
                                         int rewardCount) {
    // Zero passes and places a pile worth nothing; a negative amount would lower the total that
    // CountUncollected reports to the save.
    if (rewardCount < 0) {
        engine::Log::Warning("PickUpsPoolController: a pickup of resource type " + TypeText(type) +
                             " cannot be worth " + std::to_string(rewardCount) + "; none is placed");
        return;
    }
    PickUpResource* pickUp = GetFreePickUp(type);
    if (pickUp == nullptr) return;
    // Set before activation, because a reused pile still holds its last amount and
    // CountUncollected includes every active pile.
    pickUp->RewardedCount = rewardCount;
    engine::Node& node = pickUp->GetNode();
    node.SetActive(true);
    node.SetPosition(position);
    node.SetEulerAngles(rotation);
    pickUp->Config();
}

// When no pile of the type is free the pool grows by one, so the result is null only if the
// template is missing or unsuitable.
PickUpResource* PickUpsPoolController::GetFreePickUp(ResourceType type) {
    for (PickUpResource* pickUp : pickUpResourcesPool) {
        if (!pickUp->IsBusy() && pickUp->ResourceType == type) return pickUp;
    }
    return CreatePickUpResource(type);
}

PickUpResource* PickUpsPoolController::CreatePickUpResource(ResourceType type) {
    const Resource* record =
        resourcesStorageSO != nullptr ? resourcesStorageSO->Resources.GetResource(type) : nullptr;
    if (record == nullptr || !record->PickUpResourceTemplate) {
        engine::Log::Error("PickUpsPoolController: no pickup template for resource type " + TypeText(type));
        return nullptr;
    }
    engine::Node& copy = GetScene().Instantiate(record->PickUpResourceTemplate, &GetNode());
    PickUpResource* pickUp = copy.GetComponent<PickUpResource>();
    // The type must match: GetFreePickUp would never find a mismatched copy for this type, and
    // each request would instantiate another.
    if (pickUp == nullptr || pickUp->ResourceType != type) {
        engine::Log::Error("PickUpsPoolController: the pickup template of resource type " + TypeText(type) +
                           " has no PickUpResource of that type");
        GetScene().Destroy(copy);
        return nullptr;
    }
    // The template cannot know the run's registry; the pool hands it over.
    pickUp->dependencyContainerSO = dependencyContainerSO;
    pickUpResourcesPool.push_back(pickUp);
    // Parked at once, since an active copy would count as busy and never be handed out.
    copy.SetActive(false);
    return pickUp;
}

// Covers the time before an amount has a pile on the ground. Each call needs a matching
// LandResourcesInFlight when the pile appears, or the amount is counted twice.
void PickUpsPoolController::AddResourcesInFlight(ResourceType type, int count) {
    if (count < 0) {
        engine::Log::Warning("PickUpsPoolController: " + std::to_string(count) +
                             " resources cannot start flying towards the ground; ignored");
        return;
    }
    if (int* flying = FlightCount(type, "AddResourcesInFlight")) *flying += count;
}

void PickUpsPoolController::LandResourcesInFlight(ResourceType type, int count) {
    int* flying = FlightCount(type, "LandResourcesInFlight");
    if (flying == nullptr) return;
    // With 5 flying, a landing of 8 leaves 0 and a landing of -2 leaves 5, so the count cannot go
    // below zero.
    if (count < 0 || count > *flying) {
        engine::Log::Warning("PickUpsPoolController: " + std::to_string(count) + " resources of type " +
                             TypeText(type) + " land, but " + std::to_string(*flying) +
                             " were flying; the count stays within what was flying");
    }
    *flying -= std::clamp(count, 0, *flying);
}

int PickUpsPoolController::ResourcesInFlight(ResourceType type) const {
    const int index = static_cast<int>(type);
    // An invalid type reads as 0 without a warning, unlike in FlightCount.
    return index >= 0 && index < kResourceTypeCount ? resourcesInFlight[index] : 0;
}

// With 3 in flight and two active piles worth 5 and 2, the result is 10. Parked piles are skipped
// because they keep the amount of their last use.
int PickUpsPoolController::CountUncollected(ResourceType type) const {
    int count = ResourcesInFlight(type);
    for (const PickUpResource* pickUp : pickUpResourcesPool) {
        if (pickUp->IsBusy() && pickUp->ResourceType == type) count += pickUp->RewardedCount;
    }
    return count;
}

// Returns a pointer into the array so that callers can change the count in place; null means the
// type is out of range and has been logged under the caller's name.
int* PickUpsPoolController::FlightCount(ResourceType type, const char* caller) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kResourceTypeCount) {
        engine::Log::Warning(std::string("PickUpsPoolController: ") + caller + " for " + TypeText(type) +
                             ", which is not a resource type; ignored");
        return nullptr;
    }
    return &resourcesInFlight[index];
}
