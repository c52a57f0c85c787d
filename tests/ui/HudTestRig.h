/*
 * Builds a whole head-up display scene in its constructor, so that a test can start from live
 * panels, a hero and a player record. The content is wired to one shared registry and one set of
 * assets, the panels are then looked up under the canvas, and one frame is run. Tests move time on
 * with Step and StepSeconds, which MoveHeroTo uses as well. The destructor empties static hooks
 * and the static panel list, so two rigs must not be alive at once: the first to go would cut off
 * the other.
 */
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/HudContent.h"
#include "engine/events/Hook.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "hero/Harpoon.h"
#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "locations/LocationController.h"
#include "ui/GamePanelController.h"
#include "ui/InLevelContainer.h"
#include "ui/InventoryList.h"
#include "ui/LevelEndPanel.h"
#include "ui/ResultPanelController.h"
#include "ui/UIController.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

// The authored head-up display and result panels on a screen canvas, with the authored hero, a
// witch population without a level and a hub spawn point; a fresh player record (tutorial, world
// level 1). No level is loaded and no witch spawns on its own.
struct HudTestRig {
    static constexpr float kDt = engine::Clock::kFixedStep;
    static constexpr glm::vec3 kHubSpawn{0.0f, 0.0f, -6.0f};

    // Declared first because physics, input and assets are constructed from it; members are
    // destroyed in reverse, so it also goes last.
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::InputSystem input{scene};
    // A new preference store for each rig keeps saved values from passing between tests.
    GameAssets assets{std::make_unique<engine::PrefStore>(), scene.Time()};
    // These pointers do not own anything: the nodes belong to the scene, and they are null until
    // the constructor body fills them.
    PlayerController* hero = nullptr;
    WitchesController* witches = nullptr;
    engine::Node* canvas = nullptr;
    GamePanelController* gamePanel = nullptr;
    InLevelContainer* counter = nullptr;
    InventoryList* inventory = nullptr;
    LevelEndPanel* levelEnd = nullptr;
    ResultPanelController* result = nullptr;

    HudTestRig() {
        // Comes before the build, since the components below are handed this storage and Record()
        // dereferences what is created here.
        assets.playerStorage.ConcretePlayerData.emplace();
        DependencyContainer& registry = assets.dependencyContainer;
        scene.Instantiate([&](engine::Node& root) {
            auto& locations = root.CreateChild("Locations").AddComponent<LocationController>();
            locations.dependencyContainerSO = &registry;
            locations.levelStorageSO = &assets.levelStorage;
            locations.playerStorageSO = &assets.playerStorage;
            locations.container = &root.CreateChild("Level");
            engine::Node& hubSpawn = root.CreateChild("HubSpawn");
            hubSpawn.SetPosition(kHubSpawn);
            locations.hubSpawnPosition = &hubSpawn;

            witches = &root.CreateChild("Witches").AddComponent<WitchesController>();
            witches->dependencyContainerSO = &registry;
            witches->playerStorageSO = &assets.playerStorage;
            witches->witchesStorageSO = &assets.witchesStorage;

            hero = &HeroTemplate::Build(root.CreateChild("Hero"), registry, assets.gameStorage,
                                        assets.playerStorage, &assets.resourcesStorage);
            canvas = &root.CreateChild("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<UIController>();
            // Registered in the same registry as the hero; tests reach it there as
            // CurrencyJoystick.
            HeroTemplate::BuildJoystick(canvas->CreateChild("Joystick"), registry);
            HudContent::Build(*canvas, assets);
        });
        // Looked up once the build is complete. Tests use these pointers unchecked, so the
        // authored content has to include each of the five.
        gamePanel = canvas->GetComponentInChildren<GamePanelController>();
        counter = canvas->GetComponentInChildren<InLevelContainer>();
        inventory = canvas->GetComponentInChildren<InventoryList>();
        levelEnd = canvas->GetComponentInChildren<LevelEndPanel>();
        result = canvas->GetComponentInChildren<ResultPanelController>();
        Step();
    }
    // The order matters. Nodes hold pointers into assets, which as a later member would be
    // destroyed before the scene, so the nodes are removed here while assets still exist. Hooks
    // and the panel list are static and would otherwise carry dead entries into the next test.
    ~HudTestRig() {
        scene.DestroyAll();
        engine::HookBase::ClearAll();
        UIController::InterfacePanels.clear();
    }

    // Valid after the constructor has created the record; the reference lets tests change it in
    // place.
    PlayerData& Record() { return *assets.playerStorage.ConcretePlayerData; }
    ::Balance& GameBalance() { return assets.gameStorage.GameParameters().Balance; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    // Rounds to the nearest frame. With a step of 0.02, 0.2 seconds gives 10 + 0.5, cut to 10;
    // without the half, a quotient of 9.9999 would lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    // The hero's world changes at the end of a scripted move, as on a trip.
    void MoveHeroTo(WorldType world) {
        // The target is the hero's own position, so the world changes but the place does not. The
        // move takes 0.1 seconds, and stepping 0.2 makes sure it has ended on return.
        hero->ChangePlayerPostion(hero->GetNode().Position(), 0.1f, world);
        StepSeconds(0.2f);
    }
    // Active witches of the location, registered as the population's own would be.
    std::vector<Witch*> AddWitches(int count) {
        // Zero gives an empty list. The returned pointers stay owned by the scene.
        std::vector<Witch*> made;
        for (int i = 0; i < count; ++i) {
            Witch* witch = nullptr;
            scene.Instantiate([&](engine::Node& node) { witch = &node.AddComponent<Witch>(); },
                              &witches->GetNode(), "Witch");
            // Registered by hand, because creating the node under the population is not what
            // enters it in the list.
            witches->AddWitch(&witch->GetNode(), witch);
            made.push_back(witch);
        }
        return made;
    }
};
