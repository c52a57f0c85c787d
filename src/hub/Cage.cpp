/*
 * Shows caged witches on the spots of a grid and keeps the saved prisoner counts in step. Load
 * fills the spots from the record; afterwards the event zone starts DropRoutine, which takes
 * witches from the hero's backpack into the record and sends them through FlyIn and Land to
 * AddPrison. witchPairs ties a spot to the witch shown on it and serves the guards' choice and the
 * door. Taking a witch out is split between ReleasePrisoner for the record, RemovePrisonData for
 * the spot and RemovePrison for the witch.
 */
#include "hub/Cage.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "effects/SoundManager.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "hero/BackpackPoint.h"
#include "hero/HeroBackpack.h"
#include "hero/Joystick.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "hub/CapacityBar.h"
#include "hub/GridPoint.h"
#include "hub/HorizontalGrid.h"
#include "hub/HubWitchersController.h"
#include "hub/WitchInHub.h"
#include "hub/Zone.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcePoolController.h"
#include "witches/WitchAnimationController.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A placed witch looks out of the cage.
constexpr glm::vec3 kPlacedEuler{0.0f, 180.0f, 0.0f};

}  // namespace

void Cage::Awake() {
    Init();
}

void Cage::Init() {
    if (parentZone == nullptr) {
        engine::Log::Warning("Cage " + std::to_string(CageID) + " has no zone and is never loaded");
        return;
    }
    parentZone->AddPlayerEnviroment(*this);
}

void Cage::OnEnable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Add(this, &Cage::DropWitcher);
}

void Cage::OnDisable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Remove(this, &Cage::DropWitcher);
    // Disabling stopped the unloading.
    dropRoutine = {};
}

// Can run again on a cage that already shows witches: they and their spots are freed first, and
// then the record is shown afresh. With four spots and a record of three of one kind and two of
// another, three and one are shown, and the missing fifth spot ends both loops.
void Cage::Load() {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData || horizontalGrid == nullptr) {
        engine::Log::Error("Cage " + std::to_string(CageID) + " cannot load: no player record or no grid");
        return;
    }
    playerCageData = &playerStorageSO->ConcretePlayerData->PlayerWorld.GetCageData(CageID);
    // Raised before the spots are filled, so listeners get the record but no witches yet.
    OnLoadedCageAction.Raise(*playerCageData);

    for (auto& [point, witch] : witchPairs) {
        witch->SetBusy(false, nullptr, nullptr);
        point->SetBusy(false);
    }
    witchPairs.clear();
    witchPairs.reserve(static_cast<std::size_t>(horizontalGrid->Size()));

    // Prisoners beyond the spots stay in the record, unseen.
    bool full = false;
    for (const CagePrisoners& prisoners : playerCageData->CagePrisoners) {
        for (int i = 0; i < prisoners.Count && !full; ++i) {
            GridPoint* point = horizontalGrid->GetFreePoint();
            if (point == nullptr) {
                full = true;
            } else if (!AddPrison(prisoners.ResourceType, *point)) {
                // None of this kind can be shown, however many the record holds (a damaged save
                // can hold a billion): the next kind gets the spots.
                break;
            }
        }
        if (full) break;
    }

    if (capacityBar != nullptr) capacityBar->Prepare();
    UpdateBar();
    if (dependencyContainerSO != nullptr && dependencyContainerSO->LocationController != nullptr) {
        dependencyContainerSO->LocationController->AddLocationCage(*this);
    } else {
        engine::Log::Error("Cage " + std::to_string(CageID) +
                           " found no location controller: guards miss it");
    }
    isLoaded = true;
}

// Shows one witch on a spot and leaves the record alone: Load reads from it, and DropRoutine has
// already written to it. On failure the spot is freed again, which matters for a landing, where it
// was reserved before the flight.
bool Cage::AddPrison(ResourceType kind, GridPoint& point) {
    HubWitchersController* pool =
        dependencyContainerSO != nullptr ? dependencyContainerSO->HubWitchersController : nullptr;
    WitchInHub* witch = pool != nullptr ? pool->GetFreeWitchInHub(kind) : nullptr;
    if (witch == nullptr) {
        // The record still counts her; the spot stays free for someone who can be shown.
        engine::Log::Error("Cage " + std::to_string(CageID) + " has no hub witch to show on a spot");
        point.SetBusy(false);
        return false;
    }
    engine::Node& node = witch->GetNode();
    if (point.PointTransform != nullptr) node.SetPosition(point.PointTransform->Position());
    node.SetEulerAngles(kPlacedEuler);
    witch->SetAgentEnabled(true);
    witch->Prepare();
    if (witch->WitchAnimationController != nullptr) witch->WitchAnimationController->SetInFire(false);
    witch->SetBusy(true, &point, this);
    point.SetBusy(true);
    // A spot has at most one entry. If it is already listed, the new witch takes over the entry
    // instead of adding a second one.
    auto pair = std::find_if(witchPairs.begin(), witchPairs.end(),
                             [&point](const auto& entry) { return entry.first == &point; });
    if (pair != witchPairs.end()) {
        pair->second = witch;
    } else {
        witchPairs.emplace_back(&point, witch);
    }
    HubWitchersController::WitchMovementAction.Raise();
    return true;
}

// Gives the first witch that no minion has claimed, in the order of witchPairs. Null means that
// the cage is empty or all are claimed. It claims nothing itself, so asking twice can give the
// same witch.
WitchInHub* Cage::GetWitchForGuard() const {
    for (const auto& [point, witch] : witchPairs) {
        if (witch->TargetMinion == nullptr) return witch;
    }
    return nullptr;
}

// Changes the record only. She keeps her spot and her entry in witchPairs, and the bar keeps its
// count, until RemovePrisonData runs.
void Cage::ReleasePrisoner(WitchInHub& witch) {
    if (witch.ParentCage != this || playerCageData == nullptr) {
        engine::Log::Warning("Cage " + std::to_string(CageID) +
                             " was asked to release a witch it does not hold");
        return;
    }
    playerCageData->RemovePrisoner(witch.ResourceType);
}

// Frees the spot and refreshes the bar without touching the record. It depends on the witch's
// ParentCage and CurrencyGridPoint, so it belongs before RemovePrison, which passes null for both.
void Cage::RemovePrisonData(WitchInHub& witch) {
    if (witch.ParentCage != this) {
        engine::Log::Warning("Cage " + std::to_string(CageID) +
                             " was asked to forget a witch it does not hold");
        return;
    }
    GridPoint* point = witch.CurrencyGridPoint;
    if (point != nullptr) {
        // Freed before UpdateBar, which reads the grid's count.
        point->SetBusy(false);
        auto pair = std::find_if(witchPairs.begin(), witchPairs.end(),
                                 [point](const auto& entry) { return entry.first == point; });
        if (pair != witchPairs.end()) witchPairs.erase(pair);
    }
    UpdateBar();
    HubWitchersController::WitchMovementAction.Raise();
}

void Cage::RemovePrison(WitchInHub& witch) {
    witch.SetBusy(false, nullptr, nullptr);
    witch.SetCatchFor(nullptr);
}

void Cage::OpenCage(bool open) {
    // LateUpdate calls this every frame; without this test the door tween would be killed and
    // restarted each time and never get to its end.
    if (open == isCageOpenned) return;
    isCageOpenned = open;
    if (doorTransform == nullptr) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    // A door that turns back halfway would otherwise have two tweens writing its rotation.
    tweens.KillTarget(doorTransform);
    tweens.LocalRotate(*doorTransform, open ? openedDoorRotation : glm::vec3(0.0f), kDoorSeconds)
        .SetEase(engine::Ease::Flash);
}

// The door is worked out anew each frame: open while some witch moves within kDoorReach of her own
// spot, shut otherwise. One such witch is enough, so the search stops there. A witch standing
// still on her spot does not hold it open.
void Cage::LateUpdate() {
    isMovedWitcher = false;
    for (const auto& [point, witch] : witchPairs) {
        if (point->PointTransform == nullptr) continue;
        const float distance = glm::distance(witch->GetNode().Position(), point->PointTransform->Position());
        if (distance < kDoorReach && witch->MoveSpeed() > 0.0f) {
            isMovedWitcher = true;
            break;
        }
    }
    OpenCage(isMovedWitcher);
}

void Cage::UpdateBar() {
    if (capacityBar != nullptr && horizontalGrid != nullptr)
        capacityBar->Set(horizontalGrid->Count(), horizontalGrid->Size());
}

void Cage::ShowNotice(const char* text) {
    const engine::Color warning =
        gameStorageSO != nullptr ? gameStorageSO->GameParameters().ColorWarrning : engine::Color::Red();
    HitPointController::PlayHitPointStringAction.Raise(GetNode().Position() + kUp * kNoticeHeight, text,
                                                       warning, nullptr, 1.0f);
}

// Runs when the hero has stood long enough in the event zone. A running unloading is left alone,
// since a second one would compete for the same spots and backpack.
void Cage::DropWitcher() {
    if (dropRoutine || horizontalGrid == nullptr) return;
    if (horizontalGrid->Count() < horizontalGrid->Size()) {
        dropRoutine = StartRoutine(DropRoutine());
        // A routine with nothing to drop ends before it is handed back.
        if (!GetScene().Routines().IsRunning(dropRoutine)) dropRoutine = {};
    } else {
        ShowNotice("FULL");
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::Refused);
    }
}

// Compares squared lengths, which saves a root: a tilt of 0.001 gives 1e-6, well above the limit
// of 1e-10, and counts as moving. Without a joystick the hero counts as standing still.
bool Cage::JoystickMoving() const {
    const Joystick* joystick =
        dependencyContainerSO != nullptr ? dependencyContainerSO->CurrencyJoystick : nullptr;
    if (joystick == nullptr) return false;
    const glm::vec2 direction = joystick->Direction();
    return glm::dot(direction, direction) >= BarEventZone::kIdleDirectionSqr;
}

engine::Routine Cage::DropRoutine() {
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    HeroBackpack* backpack = hero != nullptr ? hero->Backpack() : nullptr;
    if (backpack == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData ||
        playerCageData == nullptr) {
        engine::Log::Error("Cage " + std::to_string(CageID) + " cannot unload: no hero, record or load yet");
        dropRoutine = {};
        co_return;
    }
    PlayerInventory& inventory = playerStorageSO->ConcretePlayerData->PlayerInventory;
    // The smaller of what the hero carries and what still fits: five witches with six of eight
    // spots taken gives two drops.
    const int dropCount = std::min(inventory.GetResourceCountByTypes(targetResourcesTypes),
                                   horizontalGrid->Size() - horizontalGrid->Count());
    if (dropCount <= 0) ShowNotice("CATCH WITCH");
    for (int i = 0; i < dropCount; ++i) {
        // Checked before each drop, so walking off stops the unloading between two witches; those
        // already in the air still land.
        if (JoystickMoving()) break;
        if (inventory.GetResourceCountByTypes(targetResourcesTypes) <= 0) break;
        const ResourceType kind = inventory.GetDropResourceType(targetResourcesTypes);
        GridPoint* point = horizontalGrid->GetFreePoint();
        if (point != nullptr) {
            // Taken at once, so that a later drop cannot pick the same spot.
            point->SetBusy(true);
            backpack->DropResource(kind);
            // The record counts her from take-off: a save while she flies still holds her once.
            playerCageData->AddPrisoner(kind);
            FlyIn(kind, *point, *backpack);
        }
        // Spaces the drops out. The wait also follows the last one, so dropRoutine blocks a new
        // unloading for that long.
        co_await engine::WaitSeconds{kDropSeconds};
    }
    dropRoutine = {};
}

// Sends her from the top of the backpack to her spot. The callback keeps this cage and the spot by
// address, so both must exist until she lands. Without a flight Land runs directly, so the
// reserved spot is not left waiting.
void Cage::FlyIn(ResourceType kind, GridPoint& point, HeroBackpack& backpack) {
    if (!ResourcePoolController::PlayResourceMoveDirectionAction.HasSubscribers() ||
        point.PointTransform == nullptr) {
        engine::Log::Warning("Cage " + std::to_string(CageID) +
                             " has no flight for a witch; she lands at once");
        Land(kind, point);
        return;
    }
    const BackpackPoint* top = backpack.GetUpPoint();
    const glm::vec3 from = top != nullptr ? top->GetNode().Position() : backpack.GetNode().Position();
    ResourcePoolController::PlayResourceMoveDirectionAction.Raise(
        from, point.PointTransform, kind, [this, kind, &point] { Land(kind, point); }, false);
}

// The end of both ways in, flown or direct. The record was updated at take-off and is not touched
// here. The bar is refreshed after AddPrison because a failed placing gives the spot back.
void Cage::Land(ResourceType kind, GridPoint& point) {
    AddPrison(kind, point);
    UpdateBar();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::CageLand);
    OnLoadedWitcherAction.Raise(kind);
}
