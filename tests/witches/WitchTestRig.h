/*
 * Builds a small playable scene for the witch tests from the real hero, witch and location code,
 * with flat test levels in place of the authored ones. The constructor fills the saved record,
 * instantiates the scene, loads the level and runs one frame, so a test starts with a loaded
 * location and, by default, no witch owed. Tests then place witches, change the record and advance
 * time only through the step methods. The destructor takes the scene down and clears the hooks,
 * which outlive a single rig.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/LevelContent.h"
#include "engine/events/Hook.h"
#include "engine/log/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"
#include "locations/LocationController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace witch_test {

using LogCapture = ::LogCapture;

// A flat square test location, `halfSize` from its centre, with one rock near the middle.
struct TestLevel {
    WorldType world = WorldType::Level_01;
    std::vector<ResourceType> kinds{ResourceType::Witch_Deer};
    // Half the side of the square, so the floor runs from -20 to 20 on both axes.
    float halfSize = 20.0f;
    // Kept below `halfSize` so that spawn points fall on the floor.
    float spawnRange = 15.0f;
    // When false the level gets no floor geometry, so no navigation mesh can be built for it.
    bool navigation = true;

    LevelStorage::LevelTemplate Template() const {
        // The builder runs later, when the level is loaded, and may outlive this object, so it
        // holds its own copy instead of `this`.
        const TestLevel copy = *this;
        return {world, [copy](engine::Node& root) {
                    auto& level = root.AddComponent<Level>();
                    level.WorldType = copy.world;
                    level.WitcherSpawnTypes = copy.kinds;
                    level.SpawnRange = copy.spawnRange;
                    engine::Node& spawn = root.CreateChild("SpawnPoint");
                    // Two units inside the edge: z is -18 for the default size of 20.
                    spawn.SetLocalPosition({0.0f, 0.0f, -copy.halfSize + 2.0f});
                    level.SpawnPoint = &spawn;
                    if (copy.navigation)
                        level.NavigationGeometry.AddFloorRectangle(-copy.halfSize, -copy.halfSize,
                                                                   copy.halfSize, copy.halfSize);
                }};
    }
};

// The authored hero and witches, the witch population and the location controller in a small scene,
// with the test levels instead of the authored ones. The record is loaded and on `levels[0]`'s world.
struct WitchTestRig {
    static constexpr float kDt = engine::Clock::kFixedStep;

    // Declaration order matters from here on: `assets` takes this clock, and the physics and
    // navigation worlds take the scene, so each must be built after what it refers to.
    engine::Clock assetClock;
    GameAssets assets{std::make_unique<engine::PrefStore>(), assetClock};
    LevelStorage levels;
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    // These pointers are filled by the constructor and refer to objects living in the scene; they
    // own nothing and end with it.
    engine::Node* hubSpawn = nullptr;
    FixedJoystick* joystick = nullptr;
    PlayerController* hero = nullptr;
    LocationController* locations = nullptr;
    WitchesController* witches = nullptr;

    // The default hero offset puts him 60 units from the centre, well outside a floor of 20, so he
    // does not disturb the witches. `testLevels` must not be empty, since its first entry sets the
    // record's world.
    explicit WitchTestRig(std::vector<TestLevel> testLevels = {TestLevel{}}, int remainingWitches = 0,
                          glm::vec3 heroOffset = {0.0f, 0.0f, -60.0f}) {
        for (const TestLevel& level : testLevels)
            levels.levels.push_back(level.Template());
        // Has to come before `Record()`, which reaches through this optional.
        assets.playerStorage.ConcretePlayerData.emplace();
        PlayerLevel& record = Record();
        record.WorldType = testLevels.front().world;
        record.RemainingWitches = remainingWitches;
        // Three health at every world level unless a test says otherwise.
        assets.gameStorage.gameParameters.Balance.witcherHealthCurve =
            engine::Curve::Linear({{1.0f, 3.5f}, {20.0f, 3.5f}});
        DependencyContainer& registry = assets.dependencyContainer;
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            joystick = &HeroTemplate::BuildJoystick(canvas.CreateChild("Joystick"), registry);
            root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>().resourcesStorageSO =
                &assets.resourcesStorage;
            auto& bodies = root.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &assets.resourcesStorage;
            hubSpawn = &root.CreateChild("HubSpawn");
            engine::Node& heroNode = root.CreateChild("Hero");
            heroNode.SetPosition(LevelContent::kLocationOrigin + heroOffset);
            hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage,
                                        &assets.resourcesStorage);
            locations = &LevelContent::BuildLocations(root, assets, levels, assets.witchesStorage, *hubSpawn);
        });
        // Read only after the scene is instantiated, because the witch population is built in
        // there.
        witches = registry.WitchesController;
        registry.InGame = true;
        hero->PrepareToLevel();
        // Loads the world named in the record, which is why the record is filled first.
        locations->LoadLevel();
        Step();
    }
    ~WitchTestRig() {
        // Objects go while the assets and hooks they may use still exist. Clearing the hooks
        // afterwards drops listeners a test left behind, so none of them reaches the next test.
        scene.DestroyAll();
        engine::HookBase::ClearAll();
    }

    // Valid only while `ConcretePlayerData` holds a value; the reference lets a test change the
    // saved record directly.
    PlayerLevel& Record() { return assets.playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel; }
    glm::vec3 Centre() const { return LevelContent::kLocationOrigin; }
    double Now() { return scene.Time().Time(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    // Rounds to the nearest whole frame: a span of 2.4 steps runs 2 frames, one of 2.6 runs 3, and
    // less than half a step runs none.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }

    // A witch of that kind in play at `position` (prepared like a spawned one, not yet moved).
    Witch& Place(ResourceType kind, glm::vec3 position) {
        Witch* witch = witches->GetFreeWitch(kind);
        witch->GetNode().SetActive(true);
        witch->PrepareToLevel();
        // Set after the preparation, so nothing done there can move her away from the requested
        // place.
        witch->GetNode().SetPosition(position);
        return *witch;
    }
    // Runs until the witch stands at the end of her first walk.
    bool SettleStanding(Witch& witch, double maxSeconds = 15.0);
};

}  // namespace witch_test
