/*
 * Takes a witch, burns her and pays out coins, with the saved fire record kept in step. Load and
 * AddPrison put a pooled witch on the pillar and call the crowd; PlayBurning starts
 * BurningWitcher, which waits out the burning, frees the pillar, raises the level and drops the
 * coins. The hero's own lighting runs from PlayInteract through a camera callback and a swipe to
 * PlayFireScenario, which ends in the same PlayBurning. Load has to come first, because it sets
 * the record pointer that AddPrison and the reward depend on.
 */
#include "hub/BurningPillar.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "effects/SoundManager.h"
#include "camera/CineCameraController.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "effects/HitPointController.h"
#include "effects/ParticleController.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "hero/AnimationController.h"
#include "hero/HeroTools.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "hub/EmptyObjectsPool.h"
#include "hub/HubWitchersController.h"
#include "hub/ProgressBar.h"
#include "hub/TorchThrow.h"
#include "hub/Visitor.h"
#include "hub/VisitorsController.h"
#include "hub/WitchInHub.h"
#include "hub/Zone.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesStorage.h"
#include "ui/InventoryList.h"
#include "ui/UIController.h"
#include "ui/UIMiniGame.h"
#include "witches/WitchAnimationController.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void BurningPillar::Awake() {
    Init();
    // Hidden at once, not through the bar's shrinking tween.
    if (progressBar != nullptr && progressBar->container != nullptr) {
        progressBar->container->SetLocalScale(glm::vec3(0.0f));
        progressBar->container->SetActive(false);
    }
    if (particleSystemFire != nullptr) particleSystemFire->Stop();
}

// The swipe hook is static, so this subscription hears the swipes meant for other pillars too;
// Swiped sorts them out by playerUsedMiniGame.
void BurningPillar::OnEnable() {
    if (eventTrigger != nullptr) eventTrigger->OnInteractedAction.Add(this, &BurningPillar::PlayInteract);
    UIMiniGame::SwipedSucceffulyAction.Add(this, &BurningPillar::Swiped);
}

void BurningPillar::OnDisable() {
    // Routines end with the component; a stopped burning must not keep the pillar "burning".
    burningRoutine = {};
    fireScenarioRoutine = {};
    if (eventTrigger != nullptr) eventTrigger->OnInteractedAction.Remove(this, &BurningPillar::PlayInteract);
    UIMiniGame::SwipedSucceffulyAction.Remove(this, &BurningPillar::Swiped);
}

void BurningPillar::Init() {
    if (parentZone == nullptr) {
        engine::Log::Error("BurningPillar '" + GetNode().Name() + "' has no zone to register with");
        return;
    }
    parentZone->AddPlayerEnviroment(*this);
}

// The pillar has no number of its own: the zone's ID picks its fire record and names it in the
// log. Without a zone the answer is 0.
int BurningPillar::ID() const {
    return parentZone != nullptr ? parentZone->ID : 0;
}

// Minions head for the lighting zone in front of the pillar; the pillar's own position serves when
// there is no zone node.
glm::vec3 BurningPillar::PointForMinions() const {
    return eventTrigger != nullptr ? eventTrigger->GetNode().Position() : GetNode().Position();
}

void BurningPillar::Load() {
    if (parentZone == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Error("BurningPillar '" + GetNode().Name() +
                           "' cannot load: it needs its zone and a loaded player record");
        return;
    }
    // Keeps the address of the record, not a copy, so later Config and AddLevel calls write
    // straight into the player's data.
    playerFireData = &playerStorageSO->ConcretePlayerData->PlayerWorld.GetFireData(ID());
    // Raised before the witch is restored: listeners can read the record here, but IsBusy is still
    // false.
    LoadedDataAction.Raise();
    if (playerFireData->IsPlaced) AddPrison(playerFireData->WitchType);
    if (progressBar != nullptr) progressBar->Prepare();
    if (particleSystemFire != nullptr) particleSystemFire->Stop();
    isLoaded = true;
    // AddPrison has already shown the zone if it placed a witch; this call matters for an empty
    // pillar, whose zone must be hidden.
    SetEventZoneActive(IsBusy());
    LocationController* locations =
        dependencyContainerSO != nullptr ? dependencyContainerSO->LocationController : nullptr;
    if (locations == nullptr) {
        engine::Log::Error("BurningPillar " + std::to_string(ID()) + " finds no location controller");
        return;
    }
    locations->AddLocationPillar(*this);
}

// Marks the record as placed while parentWitch stays null. If the game is saved while the guard is
// still on the way, the next Load finds IsPlaced and puts the witch straight on the pillar.
void BurningPillar::ReservePillar(ResourceType kind) {
    if (playerFireData == nullptr) {
        engine::Log::Error("BurningPillar " + std::to_string(ID()) + " reserved before it loaded");
        return;
    }
    playerFireData->Config(true, kind);
    HubWitchersController::WitchMovementAction.Raise();
}

// Shared by Load and by a delivery during play. The checks come before the pool is asked, so a
// pillar without a record does not take a witch it cannot write down.
void BurningPillar::AddPrison(ResourceType kind) {
    HubWitchersController* pool =
        dependencyContainerSO != nullptr ? dependencyContainerSO->HubWitchersController : nullptr;
    if (pool == nullptr || playerFireData == nullptr) {
        engine::Log::Error("BurningPillar " + std::to_string(ID()) +
                           " cannot take a witch: no hub witch pool or no record");
        return;
    }
    WitchInHub* witch = pool->GetFreeWitchInHub(kind);
    if (witch == nullptr) return;  // the pool said why
    if (parentWitch != nullptr) {
        // One witch per pillar: the one standing here goes back to the pool rather than stay behind.
        engine::Log::Warning("BurningPillar " + std::to_string(ID()) +
                             " already holds a witch; she is replaced");
        parentWitch->SetBusy(false, nullptr, nullptr);
    }
    witch->Prepare();
    witch->SetBusy(true, nullptr, nullptr);
    // Her place here is set by hand, so the agent is switched off before the position is written.
    // Cage::AddPrison switches it on again for its prisoners.
    witch->SetAgentEnabled(false);
    if (witch->WitchAnimationController != nullptr) witch->WitchAnimationController->SetInFire(true);
    const engine::Node* point = prisonParentPoint != nullptr ? prisonParentPoint : &GetNode();
    witch->GetNode().SetPosition(point->Position());
    witch->GetNode().SetEulerAngles(point->EulerAngles());
    parentWitch = witch;
    // After ReservePillar or during Load this writes what the record already says; a direct call
    // without a reservation relies on it.
    playerFireData->Config(true, kind);
    SetEventZoneActive(true);
    // The size of the crowd follows the pillar's level. This also runs from Load, so a restored
    // witch has her audience back.
    if (visitorsController != nullptr && gameStorageSO != nullptr)
        visitorsController->BringVisitors(
            gameStorageSO->GameParameters().Balance.GetVisitorsByLevel(playerFireData->Level));
}

void BurningPillar::PlayBurning(bool condition, bool showNotify) {
    // BurningWitcher uses parentWitch without a null check, so this test is what allows it to
    // start.
    if (!IsBusy() || !condition) return;
    // With the zone hidden the hero cannot begin lighting a pillar that already burns.
    SetEventZoneActive(false);
    if (particleSystemFire != nullptr) particleSystemFire->Play();
    if (progressBar != nullptr) {
        progressBar->Show(true);
        progressBar->SetValue(0.0f);
    }
    // A restart must stop the earlier routine; otherwise both would reach the end, and the reward
    // and the level would be given twice.
    StopRoutine(burningRoutine);
    burningRoutine = StartRoutine(BurningWitcher());
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::PillarBurning);
    if (!showNotify) return;
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero == nullptr) return;
    const Resource* torch = resourcesStorageSO != nullptr
                                ? resourcesStorageSO->Resources.GetResource(ResourceType::Torch)
                                : nullptr;
    // The -1 with the torch icon tells the player that a torch was used. Callers for whom no hero
    // torch is spent pass showNotify as false.
    HitPointController::PlayHitPointAction.Raise(hero->GetNode().Position() + kUp * kTorchNoticeHeight, -1,
                                                 engine::Color::White(),
                                                 torch != nullptr ? torch->Icon : nullptr, 1.0f);
}

// One whole burning. The tween only drives the bar and the flames; the end is set by the wait,
// which uses the same burningDuration, so the two finish together.
engine::Routine BurningPillar::BurningWitcher() {
    BurnedWitchAction.Raise();
    engine::TweenEngine& tweens = GetScene().Tweens();
    // A restarted burning may still have the old tween running, and both would write
    // burningProgress.
    tweenProgressBar.Kill();
    burningProgress = 0.0f;
    tweenProgressBar = tweens
                           .To([this] { return burningProgress; },
                               [this](float value) { SetBurningProgress(value); }, 1.0f, burningDuration)
                           .SetEase(engine::Ease::Flash)
                           .SetTarget(this);
    // Held locally so that the steps before and after the wait address the same witch;
    // RemovePrison sets parentWitch to null.
    WitchInHub* witch = parentWitch;
    if (witch->WitchAnimationController != nullptr) witch->WitchAnimationController->SetInFireDead(1.0f);
    co_await engine::WaitSeconds{burningDuration};
    if (witch->WitchAnimationController != nullptr) witch->WitchAnimationController->SetInFireDead(0.0f);
    if (particleSystemFire != nullptr) particleSystemFire->Stop();
    RemovePrison();
    if (progressBar != nullptr) progressBar->Show(false);
    // Read before AddLevel, so the coins belong to the level at which she burned, not to the next
    // one.
    const int reward =
        gameStorageSO != nullptr
            ? gameStorageSO->GameParameters().Balance.GetPillarRewardCoinsByLevel(playerFireData->Level)
            : 0;
    rewardedCoins = reward;
    playerFireData->AddLevel();
    DropCoins(reward);
    // Cleared last: IsBurning stays true, and CanFire false, until the coins are on their way.
    burningRoutine = {};
}

// The flames grow with the value the bar holds, or with the raw progress when there is no bar. The
// scale runs from 1 to kFireScaleEnd: at 0.25 it is 1 + 4 * 0.25 = 2, at 1 it is 5. The clamp
// keeps it within that range.
void BurningPillar::SetBurningProgress(float value) {
    burningProgress = value;
    if (progressBar != nullptr) progressBar->SetValue(value);
    if (particleSystemFire == nullptr) return;
    const float shown = std::clamp(progressBar != nullptr ? progressBar->Value() : value, 0.0f, 1.0f);
    particleSystemFire->GetNode().SetLocalScale(glm::vec3(1.0f + (kFireScaleEnd - 1.0f) * shown));
}

// Frees the pillar in the witch pool, the scene and the record. The movement event comes last, so
// listeners that ask IsBusy already see an empty pillar.
void BurningPillar::RemovePrison() {
    if (parentWitch != nullptr) parentWitch->SetBusy(false, nullptr, nullptr);
    parentWitch = nullptr;
    SetEventZoneActive(false);
    // Load reads the witch type only when IsPlaced is set, so Coin is merely a filler for an empty
    // pillar.
    if (playerFireData != nullptr) playerFireData->Config(false, ResourceType::Coin);
    if (visitorsController != nullptr) visitorsController->LeaveVisitors();
    HubWitchersController::WitchMovementAction.Raise();
}

// Splits the reward into kCoinDrops equal pickups, so a reward of 25 makes five of 5. Each one
// flies to a reserved landing spot, or is created there directly when spots or flights are
// lacking.
void BurningPillar::DropCoins(int reward) {
    const int coinValue = reward / kCoinDrops;
    EmptyObjectsPool* spots =
        dependencyContainerSO != nullptr ? dependencyContainerSO->EmptyObjectsPool : nullptr;
    // With no subscriber nobody would call the landing callback: the spot would stay busy and the
    // coins would count as in flight for good.
    const bool flights = ResourcePoolController::PlayResourceMoveAction.HasSubscribers();
    if (spots == nullptr || !flights)
        engine::Log::Warning("BurningPillar " + std::to_string(ID()) +
                             (spots == nullptr ? " has no landing spots" : " has no coin flights") +
                             "; its coins land at once");
    engine::Random& random = GetScene().Rng();
    const glm::vec3 base = GetNode().Position();
    for (int i = 0; i < kCoinDrops; ++i) {
        const glm::vec2 disc = random.InsideUnitCircle();
        glm::vec3 direction(-disc.x, 0.0f, -disc.y);
        const float length = glm::length(direction);
        // Only the direction of the random point is used; the distance is drawn separately. A
        // point (0.3, 0.4) gives (-0.3, 0, -0.4) with length 0.5, hence the direction (-0.6, 0,
        // -0.8); at distance 4 the coin lands at (-2.4, 0.5, -3.2) from the pillar. A length near
        // zero would make the division blow up, so that coin lands at the pillar.
        direction = length > 1e-6f ? direction / length : glm::vec3(0.0f);
        const float distance = random.Range(minRadiusDropCoins, radiusDropCoins);
        const glm::vec3 landing = base + direction * distance + kUp * kCoinHeight;

        // The coins fly out of the crowd; with nobody watching they rise from the pillar itself.
        glm::vec3 start = base + kUp * kVisitorCoinHeight;
        if (Visitor* visitor =
                visitorsController != nullptr ? visitorsController->GetRandomVisitor() : nullptr) {
            const glm::vec3 at = visitor->GetNode().Position();
            visitor->PlayParticle();
            // An empty list has no valid index to pick, so the reaction is skipped while the coin
            // still starts from this visitor.
            if (!visitorsReactions.empty()) {
                const int pick = random.Range(0, static_cast<int>(visitorsReactions.size()));
                HitPointController::PlayHitPointStringAction.Raise(
                    at + kUp * kReactionHeight, "", engine::Color::Clear(),
                    visitorsReactions[static_cast<std::size_t>(pick)], kReactionScale);
            }
            start = at + kUp * kVisitorCoinHeight;
        }

        if (spots == nullptr || !flights) {
            PickUpsPoolController::CreatePickUpAction.Raise(landing, glm::vec3(0.0f), ResourceType::Coin,
                                                            coinValue);
            continue;
        }
        EmptyObject& spot = spots->GetFreeEmptyObject();
        spot.Object->SetPosition(landing);
        // Taken before the next turn of the loop, so that a later coin is not given the same
        // landing spot.
        spot.SetBusy(true);
        spot.Carried = coinValue;
        EmptyObject* landed = &spot;
        // Coins in the air are already the player's: a save counts them through the pickup pool.
        PickUpsPoolController* pickUps = dependencyContainerSO->PickUpsPoolController;
        if (pickUps != nullptr) pickUps->AddResourcesInFlight(ResourceType::Coin, coinValue);
        // The callback captures the spot and the pickup pool but not the pillar, so landing does
        // not depend on the pillar's state.
        ResourcePoolController::PlayResourceMoveAction.Raise(
            start, spot.Object, ResourceType::Coin,
            [landed, pickUps] {
                const int coins = landed->Carried;
                landed->Carried = 0;
                landed->SetBusy(false);
                // The amount leaves the in-flight count just before the pickup is created, so that
                // it is not held in both places.
                if (pickUps != nullptr) pickUps->LandResourcesInFlight(ResourceType::Coin, coins);
                PickUpsPoolController::CreatePickUpAction.Raise(landed->Object->Position(), glm::vec3(0.0f),
                                                                ResourceType::Coin, coins);
            },
            false);
    }
}

void BurningPillar::HideEventZone() {
    SetEventZoneActive(false);
}

void BurningPillar::SetEventZoneActive(bool active) {
    if (eventTrigger != nullptr) eventTrigger->GetNode().SetActive(active);
}

const engine::Sprite* BurningPillar::TorchIcon() const {
    const Resource* torch = resourcesStorageSO != nullptr
                                ? resourcesStorageSO->Resources.GetResource(ResourceType::Torch)
                                : nullptr;
    return torch != nullptr ? torch->Icon : nullptr;
}

// Starts the hero's lighting. The torch is only checked here; MiniGameCameraReady spends it. Every
// refusal returns before any state changes, so the zone stays usable.
void BurningPillar::PlayInteract() {
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Error("BurningPillar " + std::to_string(ID()) +
                           " cannot be lit: no hero or no player record");
        return;
    }
    if (playerStorageSO->ConcretePlayerData->PlayerInventory.GetResourceCount(ResourceType::Torch) <= 0) {
        const engine::Color warning =
            gameStorageSO != nullptr ? gameStorageSO->GameParameters().ColorWarrning : engine::Color::Red();
        HitPointController::PlayHitPointStringAction.Raise(
            hero->GetNode().Position() + kUp * kTorchNoticeHeight, "A torch is required", warning,
            TorchIcon(), 1.0f);
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::Refused);
        return;
    }
    // From here CanFire is false, so the fire staff and the hero do not light the same pillar. Set
    // before the hook, so its listeners already see it.
    playerUsedMiniGame = true;
    PlayerStartedMiniGameAction.Raise();
    // The number of throws still needed; PlayFireScenario takes one off after each landing.
    fireCounter = 1;
    HideEventZone();

    engine::Node& heroNode = hero->GetNode();
    const glm::vec3 pillar = GetNode().Position();
    // The target has the hero's own height, so the hero turns towards the pillar without tilting.
    heroNode.LookAt({pillar.x, heroNode.Position().y, pillar.z});
    hero->ChangePlayerPostion(eventTrigger->GetNode().Position(), kHeroMoveSeconds, WorldType::Hub);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);

    CineCameraController::ChangeCameraOrphograhicSizeAction.Raise(CameraType::MiniGame, cameraZoomDefault);
    CineCameraController::ChangeCameraTargetAction.Raise(CameraType::MiniGame, &GetNode(), FollowType::All);
    CineCameraController::ChangeCameraAction.Raise(CameraType::MiniGame, kCameraBlendSeconds,
                                                   [this] { MiniGameCameraReady(); });
}

void BurningPillar::MiniGameCameraReady() {
    // Spent only now, so a lighting cut short before the camera arrives costs no torch.
    if (playerStorageSO != nullptr && playerStorageSO->ConcretePlayerData)
        playerStorageSO->ConcretePlayerData->PlayerInventory.DropResource(ResourceType::Torch, 1);
    InventoryList::UpdatePlayerInventoryAction.Raise();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::MiniGame);
}

// The throw animation starts at once, while the torch itself leaves the hand only after the
// wind-up in PlayFireScenario.
void BurningPillar::Swiped() {
    if (!playerUsedMiniGame) return;
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero != nullptr && hero->AnimationController() != nullptr) hero->AnimationController()->ThrowObject();
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    StopRoutine(fireScenarioRoutine);
    fireScenarioRoutine = StartRoutine(PlayFireScenario());
}

engine::Routine BurningPillar::PlayFireScenario() {
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    HeroTools* tools = hero != nullptr && hero->AnimationController() != nullptr
                           ? hero->AnimationController()->HeroTools()
                           : nullptr;
    co_await engine::WaitSeconds{kThrowWindUpSeconds};

    if (tools != nullptr) tools->ChangeTools(HeroToolType::None);
    engine::Node* torch = hero != nullptr ? hero->TorchThrowObject() : nullptr;
    // The torch leaves from the hand that holds the hero's tools, which carries it.
    const engine::Node* hand = torch != nullptr ? torch->Parent() : nullptr;
    if (torch != nullptr && hand != nullptr) TorchThrow::Throw(*torch, *hand, GetNode().Position());
    co_await engine::WaitSeconds{TorchThrow::kFlightSeconds};

    // Taken before Land handles the torch, so the explosion appears where the flight ended;
    // without a torch the point above the pillar is used.
    const glm::vec3 landed =
        torch != nullptr ? torch->Position() : GetNode().Position() + kUp * TorchThrow::kAboveTarget;
    if (torch != nullptr) TorchThrow::Land(*torch);
    ParticleController::PlayParticleAction.Raise(landed, ParticleType::FireExplosition);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::TorchLit);
    --fireCounter;
    // With fireCounter at 1 the first landing brings it to 0 and the fire starts. At 2 it would
    // drop to 1, and the mini-game would ask for another swipe while playerUsedMiniGame stays set.
    if (fireCounter > 0) {
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::MiniGame);
        fireScenarioRoutine = {};
        co_return;
    }
    CheerCrowd();
    PlayBurning(true, true);
    CineCameraController::ChangeCameraOrphograhicSizeAction.Raise(CameraType::MiniGame, cameraZoomBurning);
    co_await engine::WaitSeconds{kBurningViewSeconds};

    // With the default burningDuration of 3 seconds the burning is only half over here, so
    // IsBurning still keeps CanFire false after this flag is cleared.
    playerUsedMiniGame = false;
    if (tools != nullptr) tools->ChangeTools(HeroToolType::Weapon);
    CineCameraController::ChangeCameraAction.Raise(CameraType::GameCamera, kCameraBlendSeconds, [] {
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    });
    fireScenarioRoutine = {};
}

// Shows up to kCheers reactions. The visitor is drawn anew each time, so the same one may cheer
// more than once.
void BurningPillar::CheerCrowd() {
    if (visitorsController == nullptr || visitorsReactions.empty()) return;
    if (visitorsController->GetRandomVisitor() != nullptr) SoundManager::PlaySomeSoundOnce.Raise(SoundType::CrowdCheer);
    engine::Random& random = GetScene().Rng();
    for (int i = 0; i < kCheers; ++i) {
        const Visitor* visitor = visitorsController->GetRandomVisitor();
        if (visitor == nullptr) return;
        const int pick = random.Range(0, static_cast<int>(visitorsReactions.size()));
        HitPointController::PlayHitPointStringAction.Raise(
            visitor->GetNode().Position() + kUp * kReactionHeight, "", engine::Color::Clear(),
            visitorsReactions[static_cast<std::size_t>(pick)], kReactionScale);
    }
}
