/*
 * Shows one zone of a chain according to the player's record and sells the zone after it. LoadData
 * finds the neighbours, CheckZones switches content, buy spot and barriers, and then the
 * registered objects load. A payment on this zone's buy spot goes into the next zone's record;
 * when the price is reached, the purchase event makes the enabled zones run LoadData again, which
 * opens the bought zone and moves the buy spot along. Neighbours read each other's records
 * directly, so they see a change at once.
 */
#include "hub/Zone.h"

#include <algorithm>
#include <string>

#include "effects/SoundManager.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "hub/DottenRectangleZone.h"
#include "hub/IPlayerEnviroment.h"
#include "hub/ZoneSet.h"
#include "hub/ZonesController.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesStorage.h"
#include "tutorial/TutorialController.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kNoMoneyHeight = 2.0f;

// Scene references may be left unset; a null node is skipped.
void SetActive(engine::Node* node, bool active) {
    if (node != nullptr) node->SetActive(active);
}

}  // namespace

void Zone::OnEnable() {
    GameManager::PlayerLoadedAction.Add(this, &Zone::LoadData);
    GameManager::LevelStartAction.Add(this, &Zone::LoadData);
    ZonesController::PurchaseZoneAction.Add(this, &Zone::LoadData);
    TutorialController::TutorialTargetCompletedAction.Add(this, &Zone::CheckZones);
    if (eventZone != nullptr) eventZone->OnInteractedAction.Add(this, &Zone::TriggerInteracted);
}

void Zone::OnDisable() {
    GameManager::PlayerLoadedAction.Remove(this, &Zone::LoadData);
    GameManager::LevelStartAction.Remove(this, &Zone::LoadData);
    ZonesController::PurchaseZoneAction.Remove(this, &Zone::LoadData);
    TutorialController::TutorialTargetCompletedAction.Remove(this, &Zone::CheckZones);
    if (eventZone != nullptr) eventZone->OnInteractedAction.Remove(this, &Zone::TriggerInteracted);
}

void Zone::AddPlayerEnviroment(IPlayerEnviroment& enviroment) {
    if (std::find(playerEnviroments.begin(), playerEnviroments.end(), &enviroment) == playerEnviroments.end())
        playerEnviroments.push_back(&enviroment);
}

// Looks the record up afresh and renews the cached pointer. A zone owned from the start is written
// as purchased on each read, so a new player's record needs no special case.
PlayerZone* Zone::ReadRecord() {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return nullptr;
    playerZoneData = &playerStorageSO->ConcretePlayerData->PlayerWorld.GetZoneData(ID, ZoneType);
    if (defaultPurchased) playerZoneData->Config(0, true);
    return playerZoneData;
}

// Uses the cached record if there is one and reads it otherwise, so a neighbour can ask before
// this zone has loaded; with no record to be had the answer is no.
bool Zone::IsPurchased() {
    const PlayerZone* record = playerZoneData != nullptr ? playerZoneData : ReadRecord();
    return record != nullptr && record->Purchased;
}

void Zone::LoadData() {
    ZonesController* controller =
        dependencyContainerSO != nullptr ? dependencyContainerSO->ZonesController : nullptr;
    const ZoneSet* chain = controller != nullptr ? controller->GetZoneSet(ZoneType) : nullptr;
    if (chain == nullptr) engine::Log::Warning("Zone " + std::to_string(ID) + " belongs to no chain");
    nextZone = chain != nullptr ? chain->GetNextZone(ID) : nullptr;
    prevZone = chain != nullptr ? chain->GetPrevZone(ID) : nullptr;

    if (ReadRecord() == nullptr) {
        engine::Log::Error("Zone " + std::to_string(ID) + " cannot load: no player record");
        return;
    }
    // Needs the neighbours found above, and comes before the loading below because it switches on
    // the container.
    CheckZones();
    UpdateDottenZone();
    // Loading one may switch on more content; the list is walked by index.
    for (std::size_t i = 0; i < playerEnviroments.size(); ++i) {
        IPlayerEnviroment* enviroment = playerEnviroments[i];
        if (!enviroment->IsLoaded()) enviroment->Load();
    }
    // The wall stays at the end of the chain and wherever the next zone is not bought yet.
    SetActive(impassWall, nextZone == nullptr || !nextZone->IsPurchased());
}

void Zone::CheckZones() {
    if (ReadRecord() == nullptr) {
        engine::Log::Error("Zone " + std::to_string(ID) + " cannot show itself: no player record");
        return;
    }
    const bool purchased = playerZoneData->Purchased;
    const bool nextForSale = nextZone != nullptr && !nextZone->IsPurchased();
    const bool tutorialCompleted = playerStorageSO->IsTutorialCompleted();
    // Once the tutorial is done, an owned zone 1 with zone 2 unsold gets the buy spot and no door
    // collider; before that it gets the collider instead. With zone 2 owned both are off.
    const bool buySpot = purchased && nextForSale && tutorialCompleted;
    SetActive(container, purchased);
    SetActive(buyZone, buySpot);
    if (DottenRectangle != nullptr) {
        const bool prevOwned = prevZone != nullptr && (prevZone->IsPurchased() || prevZone->defaultPurchased);
        DottenRectangle->GetNode().SetActive(!purchased && prevOwned && tutorialCompleted);
    }
    SetActive(blockDoorCollider, !buySpot && nextForSale);
}

void Zone::UpdateDottenZone() {
    if (nextZone == nullptr || nextZone->DottenRectangle == nullptr) return;
    const PlayerZone* next = nextZone->ReadRecord();
    if (next == nullptr) return;
    const Resource* coin = resourcesStorageSO != nullptr
                               ? resourcesStorageSO->Resources.GetResource(ResourceType::Coin)
                               : nullptr;
    // A price of 100 with 30 collected shows 70 left.
    nextZone->DottenRectangle->Set(coin != nullptr ? coin->Icon : nullptr, nextZone->Price - next->Collected);
}

void Zone::TriggerInteracted() {
    if (nextZone == nullptr) {
        engine::Log::Warning("Zone " + std::to_string(ID) +
                             " took a payment with no zone to pay for; none taken");
        return;
    }
    PlayerZone* next = nextZone->ReadRecord();
    if (next == nullptr) {
        engine::Log::Error("Zone " + std::to_string(ID) + " cannot take a payment: no player record");
        return;
    }
    if (next->Purchased) {
        // The buy spot is hidden then; a payment that still arrives must not take coins for nothing.
        engine::Log::Warning("Zone " + std::to_string(ID) +
                             " took a payment for a zone already owned; none taken");
        return;
    }
    PlayerInventory& inventory = playerStorageSO->ConcretePlayerData->PlayerInventory;
    if (next->Collected < nextZone->Price) {
        // The smaller of debt and purse, so no payment overshoots: at price 100 with 30 collected,
        // 50 coins all go and make 80; on a later payment with 40 coins only 20 are taken and the
        // zone is bought.
        const int pay =
            std::min(nextZone->Price - next->Collected, inventory.GetResourceCount(ResourceType::Coin));
        if (pay > 0) inventory.DropResource(ResourceType::Coin, pay);
        const int collected = next->Collected + pay;
        next->Config(collected, collected >= nextZone->Price);
        // Nothing taken means an empty purse, since this branch is entered only with a sum
        // outstanding.
        if (pay <= 0) {
            const engine::Node* spot = buyZone != nullptr ? buyZone : &GetNode();
            const engine::Color warning = gameStorageSO != nullptr
                                              ? gameStorageSO->GameParameters().ColorWarrning
                                              : engine::Color::Red();
            HitPointController::PlayHitPointStringAction.Raise(spot->Position() + kUp * kNoMoneyHeight,
                                                               "NO MONEY", warning, nullptr, 1.0f);
            SoundManager::PlaySomeSoundOnce.Raise(SoundType::Refused);
        } else {
            PlayCoinShower(pay);
        }
    }
    // Runs before the reset below, while Collected still holds the full sum, so a completed
    // payment shows 0 left here.
    UpdateDottenZone();
    if (next->Purchased) {
        // The sum is cleared and the ownership kept before the event goes out, because its
        // listeners read this record again in LoadData.
        next->Config(0, true);
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::ZoneBought);
        ZonesController::PurchaseZoneAction.Raise();
    }
}

void Zone::PlayCoinShower(int pay) {
    // Only a show: the coins were taken already.
    engine::Node* target =
        nextZone->DottenRectangle != nullptr ? nextZone->DottenRectangle->PointMoveResources : nullptr;
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (target == nullptr || hero == nullptr) return;
    const glm::vec3 from = hero->GetNode().Position();
    // The payment sets only how many coins fly; a missing target or hero skips the show and leaves
    // the payment as it is.
    const int flights = DependencyContainer::GetDropCount(pay);
    for (int i = 0; i < flights; ++i)
        ResourcePoolController::PlayResourceMoveWithJumpAction.Raise(from, target, ResourceType::Coin, {},
                                                                     true, 0.0f);
}
