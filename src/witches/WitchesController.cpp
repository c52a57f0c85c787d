/*
 * Keeps a pool of witches, spawns them for a level and brings up the level result once none is
 * left. Awake fills the pool with parked witches, and each PrepareLevelAction starts a routine
 * that activates them one by one at random points of the navigation mesh. A witch's active node is
 * the shared state: active means in play, inactive means free for reuse, and the counts, the
 * searches and the pool all read it. When a counter update finds no active witch, a second routine
 * waits for the hero's backpack to finish its intake and then shows the result panel.
 */
#include "witches/WitchesController.h"

#include <algorithm>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "ui/InLevelContainer.h"
#include "ui/UIController.h"
#include "witches/Witch.h"
#include "witches/WitchesStorage.h"

namespace {
// Stricter than Count: a witch marked destructed whose node is still active is counted there but
// is not alive here.
bool IsAlive(const Witch& witch) {
    return witch.GetNode().ActiveSelf() && !witch.IsDestructed();
}
}  // namespace

void WitchesController::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("WitchesController has no registry: no witches will be made");
        return;
    }
    dependencyContainerSO->WitchesController = this;
    // Types missing from this list still work, as GetFreeWitch makes a witch on demand when no
    // parked one fits.
    for (ResourceType type : poolWitcherTypes) {
        for (int i = 0; i < kPoolPerType; ++i)
            CreateWitch(type);
    }
}

void WitchesController::OnEnable() {
    AddWitchAction.Add(this, &WitchesController::AddWitch);
    GameManager::PrepareLevelAction.Add(this, &WitchesController::CreateBaseWitches);
    InLevelContainer::UpdateWitcherCounterAction.Add(this, &WitchesController::UpdateWitcherCounter);
}

void WitchesController::OnDisable() {
    AddWitchAction.Remove(this, &WitchesController::AddWitch);
    GameManager::PrepareLevelAction.Remove(this, &WitchesController::CreateBaseWitches);
    InLevelContainer::UpdateWitcherCounterAction.Remove(this, &WitchesController::UpdateWitcherCounter);
    // Disabling stopped the routines.
    spawnRoutine = {};
    // UpdateWitcherCounter starts the level-end wait only while this handle is empty, so a stale
    // one would block it after the next enable.
    levelEndRoutine = {};
    // A spawn routine stopped in mid-wait never reaches its own reset of this flag.
    InProgressLoading = false;
}

int WitchesController::Count() const {
    return static_cast<int>(std::count_if(witches.begin(), witches.end(),
                                          [](const Witch* w) { return w->GetNode().ActiveSelf(); }));
}

// Builds a new list on each call, so the caller may keep it, unlike the shared list of
// GetWitchsInRadius.
std::vector<Witch*> WitchesController::AliveWitches() const {
    std::vector<Witch*> alive;
    for (Witch* witch : witches) {
        if (IsAlive(*witch)) alive.push_back(witch);
    }
    return alive;
}

int WitchesController::AliveCount() const {
    return static_cast<int>(
        std::count_if(witches.begin(), witches.end(), [](const Witch* w) { return IsAlive(*w); }));
}

// The result is a reference to one reused list, and the next call overwrites it; copy it to keep
// it. Witches already detected are left out.
const std::vector<Witch*>& WitchesController::GetWitchsInRadius(const glm::vec3& _center, float _radius) {
    tempWitchsList.clear();
    for (Witch* witch : witches) {
        if (!witch->GetNode().ActiveSelf() || witch->IsDestructed() || witch->IsDetected()) continue;
        const glm::vec3 offset = witch->GetNode().Position() - _center;
        // Compares squares to spare the root, and the edge itself is outside: an offset of (3, 0,
        // 4) with radius 5 gives 25 < 25, which is false.
        if (offset.x * offset.x + offset.y * offset.y + offset.z * offset.z < _radius * _radius)
            tempWitchsList.push_back(witch);
    }
    return tempWitchsList;
}

Witch* WitchesController::GetWitchByTransform(const engine::Node* node) const {
    // The map is filled by AddWitch alone, so a node that was not announced through it gives null.
    const auto found = witchesPairs.find(node);
    return found == witchesPairs.end() ? nullptr : found->second;
}

// Draws a point in a square around this node and snaps it to the navigation mesh within `radius`.
// The zero vector stands for failure, and callers must test for it.
glm::vec3 WitchesController::RandomNavmeshLocation(float radius) {
    if (dependencyContainerSO == nullptr) return glm::vec3(0.0f);
    const LocationController* locations = dependencyContainerSO->LocationController;
    const Level* level = locations != nullptr ? locations->CurrencyLevel() : nullptr;
    if (level == nullptr) return glm::vec3(0.0f);
    // Half the side of the square: with the centre at x = 10 and a range of 20, x is drawn between
    // -10 and 30.
    const float range = level->SpawnRange;
    const glm::vec3 centre = GetNode().Position();
    engine::Random& random = GetScene().Rng();
    // The x coordinate is drawn first, so that a seed gives the same point everywhere.
    randomDirection.x = random.Range(centre.x - range, centre.x + range);
    randomDirection.y = 0.0f;
    randomDirection.z = random.Range(centre.z - range, centre.z + range);
    const engine::NavigationWorld* navigation = engine::NavigationWorld::Of(GetScene());
    if (navigation == nullptr || !navigation->SamplePosition(randomDirection, hit, radius, kAreaMask))
        return glm::vec3(0.0f);
    finalPosition = hit.position;
    return finalPosition;
}

// The witch returned is still parked. Until the caller activates her, another call for the same
// type returns her again.
Witch* WitchesController::GetFreeWitch(ResourceType type) {
    for (Witch* witch : witches) {
        if (witch->ResourceType() == type && !witch->GetNode().ActiveSelf()) return witch;
    }
    return CreateWitch(type);
}

Witch* WitchesController::CreateWitch(ResourceType type) {
    const WitchesStorage::WitchTemplate* entry =
        witchesStorageSO != nullptr ? witchesStorageSO->GetWitchByType(type) : nullptr;
    if (entry == nullptr) {
        engine::Log::Error("No witch template for resource type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    engine::Node& node = GetScene().Instantiate(entry->build, &GetNode(), "Witch");
    Witch* witch = node.GetComponent<Witch>();
    if (witch == nullptr) {
        engine::Log::Error("Witch template of resource type " + std::to_string(static_cast<int>(type)) +
                           " builds no witch");
        // Without this the useless node would stay in the scene under the controller.
        GetScene().Destroy(node);
        return nullptr;
    }
    witch->SetActiveCollision(false);
    witch->Reserve();
    // AddWitch may have listed her already, and a second entry would make Count see her twice.
    if (std::find(witches.begin(), witches.end(), witch) == witches.end()) witches.push_back(witch);
    return witch;
}

void WitchesController::AddWitch(engine::Node* node, Witch* witch) {
    // Keeps the first witch stored for a node, so repeated announcements change nothing.
    witchesPairs.try_emplace(node, witch);
    if (std::find(witches.begin(), witches.end(), witch) == witches.end()) witches.push_back(witch);
}

void WitchesController::CreateBaseWitches() {
    // Two spawn routines running together would each fill the same shortfall and overshoot the
    // level's number.
    StopRoutine(spawnRoutine);
    spawnRoutine = StartRoutine(LoadWitchers());
}

engine::Routine WitchesController::LoadWitchers() {
    InProgressLoading = true;
    if (dependencyContainerSO == nullptr || playerStorageSO == nullptr ||
        !playerStorageSO->ConcretePlayerData) {
        engine::Log::Warning("Witches not spawned: no player record is loaded");
        InProgressLoading = false;
        co_return;
    }
    // Only the shortfall is spawned: with 8 remaining and 3 active, 5 are made. The number is
    // fixed here and not recounted between spawns.
    const int count = playerStorageSO->ConcretePlayerData->PlayerWorld.PlayerLevel.RemainingWitches - Count();
    if (count <= 0) {
        InProgressLoading = false;
        co_return;
    }
    const LocationController* locations = dependencyContainerSO->LocationController;
    const Level* level = locations != nullptr ? locations->CurrencyLevel() : nullptr;
    if (level == nullptr || level->WitcherSpawnTypes.empty()) {
        // Said once per preparation, not once per missing witch.
        engine::Log::Warning(level == nullptr ? "Witches not spawned: no level is loaded"
                                              : "Witches not spawned: the level lists no witch types");
        InProgressLoading = false;
        co_return;
    }
    for (int i = 0; i < count; ++i) {
        CreateWitcherInLocation();
        // The generator is seeded after the wait, straight before the next pass, so other draws
        // made during the wait cannot shift that spawn. The second spawn uses seed 0, the third
        // seed 1.
        co_await engine::WaitSeconds{kSpawnInterval};
        // Every spawn after the first starts from a fixed seed, so places and kinds repeat.
        GetScene().Rng().InitState(static_cast<std::uint32_t>(i));
    }
    InProgressLoading = false;
}

void WitchesController::CreateWitcherInLocation() {
    // The place is drawn before the kind; swapping the two draws would change what each seed
    // produces.
    spawnPoint = RandomNavmeshLocation(kSpawnSampleRadius);
    if (spawnPoint == glm::vec3(0.0f)) return;
    // The registry and its location controller need no check here, because without them the point
    // above would have been zero.
    const Level* level = dependencyContainerSO->LocationController->CurrencyLevel();
    // The level may have been replaced while the routine waited.
    if (level == nullptr || level->WitcherSpawnTypes.empty()) return;
    const std::vector<ResourceType>& types = level->WitcherSpawnTypes;
    const ResourceType type = types[GetScene().Rng().Range(0, static_cast<int>(types.size()))];
    Witch* witch = GetFreeWitch(type);
    if (witch == nullptr) return;
    // Activation takes her out of the pool, as GetFreeWitch hands out only inactive witches.
    witch->GetNode().SetActive(true);
    witch->PrepareToLevel();
    witch->GetNode().SetPosition(spawnPoint);
}

void WitchesController::UpdateWitcherCounter() {
    // The handle check keeps repeated counter updates from starting a second wait and showing the
    // result twice.
    if (Count() <= 0 && !levelEndRoutine) levelEndRoutine = StartRoutine(WaitShowLevelEnd());
}

// A missing registry, hero or backpack reads as nothing in flight, so the level-end wait cannot
// hang on it.
int WitchesController::WitchesInFlight() const {
    if (dependencyContainerSO == nullptr) return 0;
    const PlayerController* hero = dependencyContainerSO->PlayerController;
    const HeroBackpack* backpack = hero != nullptr ? hero->Backpack() : nullptr;
    return backpack != nullptr ? backpack->CountInProgress() : 0;
}

engine::Routine WitchesController::WaitShowLevelEnd() {
    co_await engine::WaitUntil{[this] { return WitchesInFlight() == 0; }};
    UIController::ShowUIPanelAloneAction.Raise(::UIPanelType::LevelResult);
    // Emptied last, so that the end of the next level can start its own wait.
    levelEndRoutine = {};
}
