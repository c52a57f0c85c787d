/*
 * Builds a small working hub in code, so tests can run pillars, guards, crowds and cages without
 * authored scenes. The constructor fills the player record and the balance curves, lays the floor,
 * creates cameras, pools and hero in one scene, then starts the recorders and runs a first step.
 * AddFire and AddCage put zones into that running scene, and Step or StepSeconds moves it on by
 * fixed frames. Coin flights and pickups asked for through the static actions end up in the
 * recorders, where a test reads or lands them. The scene owns the nodes and components; the rig
 * keeps plain pointers to them.
 */
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/DependencyContainer.h"

#include "camera/CameraBrain.h"
#include "camera/CineCameraController.h"
#include "camera/VirtualCamera.h"
#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "core/ResourceType.h"
#include "engine/anim/Animator.h"
#include "engine/events/Hook.h"
#include "engine/math/Curve.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/CapacityBar.h"
#include "hub/CapacityBarPlace.h"
#include "hub/CrowdRig.h"
#include "hub/EmptyObjectsPool.h"
#include "hub/GuardAnimationController.h"
#include "hub/GuardMinion.h"
#include "hub/HubWitchersController.h"
#include "hub/ProgressBar.h"
#include "hub/WitchInHub.h"
#include "hub/Zone.h"
#include "locations/LocationController.h"
#include "persistence/PlayerFire.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcePoolController.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchesStorage.h"

namespace hub_test {

// Coin flights asked for by a pillar, held until the test lands them.
struct FlightRecorder {
    struct Flight {
        glm::vec3 start{0.0f};
        engine::Node* target = nullptr;
        ResourceType type = ResourceType::Coin;
        // May be empty; LandAll checks before calling it and empties it afterwards.
        ResourcePoolController::Callback landed;
        bool scaleEnd = true;
    };
    std::vector<Flight> flights;

    // The action is static and is handed this object's address, so the recorder must stay where it
    // is until the hooks are cleared.
    void Listen() { ResourcePoolController::PlayResourceMoveAction.Add(this, &FlightRecorder::Record); }
    void Record(glm::vec3 start, engine::Node* target, ResourceType type,
                ResourcePoolController::Callback landed, bool scaleEnd) {
        flights.push_back({start, target, type, std::move(landed), scaleEnd});
    }
    // Runs the callbacks in the order the flights were asked for. Each is emptied after its call,
    // so a second LandAll does not pay out the same flight again, while the entries stay in the
    // list for inspection.
    void LandAll() {
        for (Flight& flight : flights) {
            if (flight.landed) flight.landed();
            flight.landed = nullptr;
        }
    }
};

// Pickups a pillar asked for.
struct PickupRecorder {
    struct Pickup {
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        ResourceType type = ResourceType::Torch;
        int reward = 0;
    };
    std::vector<Pickup> pickups;

    void Listen() { PickUpsPoolController::CreatePickUpAction.Add(this, &PickupRecorder::Record); }
    void Record(glm::vec3 position, glm::vec3 rotation, ResourceType type, int reward) {
        pickups.push_back({position, rotation, type, reward});
    }
    // Adds up the rewards, not the entries: two pickups worth 2 and 3 give 5, and an empty list
    // gives 0.
    int Total() const {
        int sum = 0;
        for (const Pickup& pickup : pickups)
            sum += pickup.reward;
        return sum;
    }
};

// A hub witch of that kind: an agent, an animator and her animation front.
inline engine::Template HubWitchTemplate(ResourceType kind, DependencyContainer& registry) {
    // The kind is copied but the registry is held by reference, so the registry must outlive the
    // template and the witches made from it.
    return [kind, &registry](engine::Node& root) {
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.speed = 3.0f;
        agent.radius = 0.25f;
        auto& animator = root.AddComponent<engine::Animator>();
        // The parameters are declared on the animator before the controller that drives it is
        // attached.
        WitchAnimationController::DeclareParameters(animator);
        auto& animation = root.AddComponent<WitchAnimationController>();
        animation.animator = &animator;
        auto& witch = root.AddComponent<WitchInHub>();
        witch.DependencyContainerSO = &registry;
        witch.ResourceType = kind;
        witch.agent = &agent;
        witch.WitchAnimationController = &animation;
    };
}

// A hub floor of 60 x 60 around the origin with the registry's pools (hub witches, empty nodes,
// visitors), a location controller, a camera rig for the world bars and the hero standing at
// `heroAt`. Fire zones (pillar, guard, crowd) are added with AddFire.
struct PillarTestRig {
    static constexpr float kDt = engine::Clock::kFixedStep;
    // The floor runs from -30 to 30 on both axes; anything that has to walk must be placed inside
    // it.
    static constexpr float kHalfSize = 30.0f;

    // Plain pointers into the scene, valid until the rig destroys it. The struct can be copied
    // freely because it owns nothing.
    struct Fire {
        Zone* zone = nullptr;
        BurningPillar* pillar = nullptr;
        GuardMinion* guard = nullptr;
        VisitorsController* crowd = nullptr;
        engine::ParticleSystem* fire = nullptr;
        engine::Slider* progress = nullptr;
        engine::Node* progressContainer = nullptr;
    };

    // Spots are drawn the same way every run.
    const bool seeded = (DependencyContainer::SeedShuffles(11), true);
    // Members are built in the order they are declared, and the assets take this clock in their
    // constructor, so it has to come first.
    engine::Clock assetClock;
    GameAssets assets{std::make_unique<engine::PrefStore>(), assetClock};
    // Refers to the registry inside the assets, so the pools, the hero and the tests all share
    // one.
    DependencyContainer& registry = assets.dependencyContainer;
    // The witch controller is given its address, so it is declared ahead of the scene and outlives
    // it.
    WitchesStorage hubWitches;
    // Comes before the physics and navigation worlds, which are built on it and are therefore
    // destroyed before it.
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    HubWitchersController* witches = nullptr;
    LocationController* locations = nullptr;
    EmptyObjectsPool* emptyObjects = nullptr;
    VisitorsPoolController* visitors = nullptr;
    PlayerController* hero = nullptr;
    FlightRecorder flights;
    PickupRecorder pickups;
    std::deque<Fire> fires;  // AddFire hands out references that must stay valid

    explicit PillarTestRig(glm::vec3 heroAt = {0.0f, 0.0f, -20.0f}) {
        // The record must exist before anything uses it: Record() dereferences it without a check,
        // and the hero is built on the same storage below.
        assets.playerStorage.ConcretePlayerData.emplace();
        // Defaults that hold for the whole curve; a test can call the same setters later for other
        // values.
        SetRewardCurve(25.0f);
        SetVisitorsCurve(3.0f);
        for (ResourceType kind : {ResourceType::Witch_Deer, ResourceType::Witch_Wolf})
            hubWitches.witchsInHub.push_back({kind, HubWitchTemplate(kind, registry)});
        // The area is built before the scene content, so the agents have a floor from their first
        // step.
        engine::NavAreaGeometry floor;
        floor.AddFloorRectangle(-kHalfSize, -kHalfSize, kHalfSize, kHalfSize);
        navigation.BuildArea("Hub", floor);
        // Each component gets its references inside the builder, straight after it is added, so
        // the wiring is complete before Instantiate returns and the first step runs.
        scene.Instantiate([&](engine::Node& root) {
            BuildCameras(root);
            locations = &root.CreateChild("Locations").AddComponent<LocationController>();
            locations->dependencyContainerSO = &registry;
            witches = &root.CreateChild("HubWitches").AddComponent<HubWitchersController>();
            witches->witchesStorageSO = &hubWitches;
            witches->dependencyContainerSO = &registry;
            emptyObjects = &root.CreateChild("EmptyObjects").AddComponent<EmptyObjectsPool>();
            emptyObjects->dependencyContainerSO = &registry;
            visitors = &BuildVisitorPool(root, registry, 0);
            engine::Node& heroNode = root.CreateChild("Hero");
            // The start position is set before the hero's components are built on the node.
            heroNode.SetPosition(heroAt);
            hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage,
                                        &assets.resourcesStorage);
        });
        // Listening starts once the scene is built but before the first step, so the recorders
        // miss nothing from the frames.
        flights.Listen();
        pickups.Listen();
        registry.InGame = true;
        Step();
    }
    // The body runs while the members are still alive, so components can reach the assets and
    // pools as they are destroyed. The hooks are static and would outlive the rig: without
    // ClearAll the next test's actions would call recorders that no longer exist.
    ~PillarTestRig() {
        scene.DestroyAll();
        engine::HookBase::ClearAll();
    }

    // Needs the player record to be present, as it is from the constructor until a test resets it.
    PlayerData& Record() { return *assets.playerStorage.ConcretePlayerData; }
    Balance& Balancing() { return assets.gameStorage.gameParameters.Balance; }
    // Both keys carry the same value, so the curve is flat from 1 to 50 and the reward does not
    // depend on where it is read. With 25, a read at 1, 20 or 50 gives 25.
    void SetRewardCurve(float coins) {
        Balancing().pillarRewardCoinsCurve = engine::Curve::Linear({{1, coins}, {50, coins}});
    }
    void SetVisitorsCurve(float count) {
        Balancing().visitorsCountCurve = engine::Curve::Linear({{1, count}, {50, count}});
    }

    // A bought fire zone with id `id`: the pillar at `at`, its guard point 2 units in front (-z),
    // its lighting zone 3 units in front, a six-spot crowd 4 units to its right and the guard on its
    // point. Loaded as its zone would load it.
    Fire& AddFire(int id, glm::vec3 at, bool load = true) {
        // Filled in by the builder through a reference, then copied into the deque, whose element
        // is what the caller gets. With `load` false the wiring is the same, but the pillar and
        // the guard are left for the test to load.
        Fire made;
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& zoneNode = root.CreateChild("FireZone");
            // The zone's own logic is not under test: it stays asleep and only carries the id.
            zoneNode.SetActive(false);
            made.zone = &zoneNode.AddComponent<Zone>();
            made.zone->ID = id;
            made.zone->ZoneType = ZoneType::Fire;

            engine::Node& pillarNode = root.CreateChild("Pillar");
            pillarNode.SetPosition(at);
            engine::Node& guardPoint = pillarNode.CreateChild("GuardPoint");
            // Offsets are local to an unrotated pillar: for one at (8, 0, 0) the guard point lands
            // at (8, 0, -2) in the world.
            guardPoint.SetLocalPosition({0.0f, 0.0f, -2.0f});
            guardPoint.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            engine::Node& prisonPoint = pillarNode.CreateChild("PrisonPoint");
            prisonPoint.SetLocalPosition({0.0f, 1.0f, 0.0f});
            prisonPoint.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
            engine::Node& bar = pillarNode.CreateChild("ProgressBar");
            bar.SetLocalPosition({0.0f, 3.0f, 0.0f});
            // The slider sits on a child, so switching the container off leaves the node that
            // carries ProgressBar active.
            made.progressContainer = &bar.CreateChild("Container");
            made.progress = &made.progressContainer->AddComponent<engine::Slider>();
            auto& progressBar = bar.AddComponent<ProgressBar>();
            progressBar.dependencyContainerSO = &registry;
            progressBar.container = made.progressContainer;
            progressBar.progressBarSlider = made.progress;
            made.fire = &pillarNode.CreateChild("Fire").AddComponent<engine::ParticleSystem>();
            made.fire->loop = true;
            engine::Node& lighting = pillarNode.CreateChild("LightingZone");
            // For a pillar at the origin this is z = -3, 17 units from the hero's default start at
            // z = -20, so he does not begin inside the zone.
            lighting.SetLocalPosition({0.0f, 0.0f, -3.0f});
            // This local is the lighting circle on the floor, not the bought zone in `made.zone`;
            // the pillar needs both, one as its trigger and one as its parent.
            BarEventZoneCircle& zone = FloorZoneContent::Build(lighting, registry, 1.0f, {}, false);
            made.crowd = &BuildCrowd(pillarNode, registry, {4.0f, 0.0f, 0.0f}, 6);

            made.pillar = &pillarNode.AddComponent<BurningPillar>();
            BurningPillar& pillar = *made.pillar;
            pillar.dependencyContainerSO = &registry;
            pillar.playerStorageSO = &assets.playerStorage;
            pillar.gameStorageSO = &assets.gameStorage;
            pillar.resourcesStorageSO = &assets.resourcesStorage;
            pillar.GuardMinionPoint = &guardPoint;
            pillar.prisonParentPoint = &prisonPoint;
            pillar.progressBar = &progressBar;
            pillar.particleSystemFire = made.fire;
            pillar.visitorsController = made.crowd;
            pillar.eventTrigger = &zone;
            // Icon gives null for a type without a resource record, so both types need one for the
            // crowd to have a picture.
            pillar.visitorsReactions = {Icon(ResourceType::Coin), Icon(ResourceType::Torch)};
            pillar.SetParentZone(made.zone);

            engine::Node& guardNode = root.CreateChild("Guard");
            // The guard is a sibling of the pillar, not its child, so he takes the point's world
            // position. That is right only because the pillar has already been moved to `at`.
            guardNode.SetPosition(guardPoint.Position());
            auto& agent = guardNode.AddComponent<engine::NavAgent>();
            agent.speed = 3.5f;
            agent.radius = 0.3f;
            auto& animator = guardNode.AddComponent<engine::Animator>();
            GuardAnimationController::DeclareParameters(animator);
            auto& animation = guardNode.AddComponent<GuardAnimationController>();
            animation.Animator = &animator;
            made.guard = &guardNode.AddComponent<GuardMinion>();
            made.guard->dependencyContainerSO = &registry;
            made.guard->agent = &agent;
            made.guard->guardAnimationController = &animation;
            // The guard points to his pillar, which is why the pillar is created first and also
            // loaded first below.
            made.guard->ParentBurningPillar = made.pillar;
            made.guard->SetParentZone(made.zone);
        });
        if (load) {
            made.pillar->Load();
            made.guard->Load();
        }
        fires.push_back(made);
        return fires.back();
    }

    // A bought cage zone with id `id` at `at`: `spots` spots in a row along x, its guard point 3 units
    // in front (-z), loaded with `prisoners` (kind, count) in its saved record.
    Cage& AddCage(int id, glm::vec3 at, int spots, std::vector<std::pair<ResourceType, int>> prisoners) {
        // The prisoners go into the saved record before the cage exists, because the Load at the
        // end is what brings them in. Each is added singly: two deer and one wolf make three
        // AddPrisoner calls, and a count of 0 adds nobody.
        PlayerCage& record = Record().PlayerWorld.GetCageData(id);
        for (const auto& [kind, count] : prisoners) {
            for (int i = 0; i < count; ++i)
                record.AddPrisoner(kind);
        }
        Cage* made = nullptr;
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& zoneNode = root.CreateChild("CageZone");
            zoneNode.SetActive(false);
            auto& zone = zoneNode.AddComponent<Zone>();
            zone.ID = id;
            zone.ZoneType = ZoneType::Cage;

            engine::Node& cageNode = root.CreateChild("Cage");
            cageNode.SetPosition(at);
            auto& grid = cageNode.AddComponent<HorizontalGrid>();
            for (int i = 0; i < spots; ++i) {
                engine::Node& spot = cageNode.CreateChild("Spot");
                // Centres the row on the cage with 1.5 units between spots. Three spots stand at x
                // = -1.5, 0 and 1.5; four stand at -2.25, -0.75, 0.75 and 2.25.
                spot.SetLocalPosition(
                    {1.5f * (static_cast<float>(i) - 0.5f * static_cast<float>(spots - 1)), 0.0f, 0.0f});
                // The grid owns the point, while the node the point refers to belongs to the
                // scene.
                grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
            }
            engine::Node& guardPoint = cageNode.CreateChild("GuardPoint");
            guardPoint.SetLocalPosition({0.0f, 0.0f, -3.0f});
            engine::Node& barNode = cageNode.CreateChild("CapacityBar");
            barNode.SetLocalPosition({0.0f, 3.0f, 0.0f});
            engine::Node& row = barNode.CreateChild("Row");
            auto& bar = barNode.AddComponent<CapacityBar>();
            bar.dependencyContainerSO = &registry;
            bar.contentContainer = &row.AddComponent<engine::UIRect>();
            // Captures nothing, so the bar can keep it and run it for new slots after this builder
            // has ended.
            bar.capacityBarPlaceTemplate = [](engine::Node& slot) {
                slot.AddComponent<engine::UIRect>();
                auto& place = slot.AddComponent<CapacityBarPlace>();
                place.colorFill = engine::Color::Red();
                place.fillImage = &slot.AddComponent<engine::Image>();
            };
            engine::Node& unloading = cageNode.CreateChild("UnloadingZone");
            // Two units beyond the guard point, so the hero unloading and the guard do not share a
            // spot.
            unloading.SetLocalPosition({0.0f, 0.0f, -5.0f});

            made = &cageNode.AddComponent<Cage>();
            made->dependencyContainerSO = &registry;
            made->gameStorageSO = &assets.gameStorage;
            made->playerStorageSO = &assets.playerStorage;
            made->CageID = id;
            // The same two kinds the constructor registers hub witch templates for; another kind
            // would need a template there as well.
            made->targetResourcesTypes = {ResourceType::Witch_Deer, ResourceType::Witch_Wolf};
            made->eventZone = &FloorZoneContent::Build(unloading, registry, 1.0f, {}, false);
            made->capacityBar = &bar;
            made->horizontalGrid = &grid;
            made->doorTransform = &cageNode.CreateChild("Door");
            made->GuardPoint = &guardPoint;
            made->SetParentZone(&zone);
        });
        // Runs after Instantiate, once every reference above is set.
        made->Load();
        return *made;
    }
    // Slots of the cage's bar coloured once their colour tweens have run.
    static int FilledSlots(const Cage& cage) {
        // A slot counts only if its node is active and its fill is more than half opaque, so the
        // result can change while a tween runs. Active slots with alpha 1 and 0.2 plus an inactive
        // one with alpha 1 give 1.
        int filled = 0;
        for (const CapacityBarPlace* place : cage.capacityBar->Places())
            filled += place->GetNode().ActiveSelf() && place->fillImage->color.a > 0.5f ? 1 : 0;
        return filled;
    }

    // Each frame is one fixed step, so a run does not depend on the machine's speed; 0 frames do
    // nothing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    // Rounds to the nearest whole frame. The added half matters because a quotient such as 34.9999
    // would otherwise be cut to 34 instead of 35. A time under half a step runs no frame at all.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }

    // Gives null when the type has no resource record, so callers can ask for any type.
    const engine::Sprite* Icon(ResourceType type) const {
        const Resource* record = assets.resourcesStorage.Resources.GetResource(type);
        return record != nullptr ? record->Icon : nullptr;
    }

private:
    void BuildCameras(engine::Node& root) {
        engine::Node& cameraNode = root.CreateChild("MainCamera");
        cameraNode.AddComponent<engine::Camera>().isMain = true;
        cameraNode.AddComponent<CameraBrain>();
        engine::Node& game = root.CreateChild("GameCamera");
        game.SetPosition({0.0f, 20.0f, -20.0f});
        // Must follow SetPosition, since the direction is worked out from where the node stands:
        // 20 up and 20 back gives a view 45 degrees downwards.
        game.LookAt({0.0f, 0.0f, 0.0f});
        auto& rig = root.CreateChild("CameraRig").AddComponent<CineCameraController>();
        rig.dependencyContainerSO = &registry;
        // Only the game camera is registered here; a test that switches to another camera type has
        // to add its own entry.
        rig.cameraSettings = {{CameraType::GameCamera, &game.AddComponent<VirtualCamera>()}};
    }
};

}  // namespace hub_test
