/*
 * Builds a running corner of the hub for tests and records the floating texts raised meanwhile.
 * The rig's constructor puts a fresh player record in place, creates the yard, canvas, joystick,
 * panel and hero in one scene, and runs a first frame, so a test starts from components that have
 * already been stepped. Tests then move time in fixed steps and read or set the torch stock
 * through the player's inventory. Hooks, screen size and panel list are static state shared
 * between tests, so the rig's destructor resets them once the scene is gone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/FireYardContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/MiniGameContent.h"
#include "core/ResourceType.h"
#include "effects/HitPointController.h"
#include "engine/events/Hook.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "hub/FirePersonalController.h"
#include "hub/TorchPlace.h"
#include "ui/UIController.h"
#include "ui/UIMiniGame.h"

// Every floating number and text asked for.
struct FloatingLog {
    struct Shown {
        glm::vec3 position;
        std::string text;
        engine::Color color;
        // Kept as the bare pointer the hook passed; the log does not own the sprite.
        const engine::Sprite* icon;
    };
    std::vector<Shown> shown;
    // Both hooks feed one list, so entries stay in the order they were raised. The listeners
    // capture this and are keyed by it, so the log has to stay at one address while it listens.
    FloatingLog() {
        HitPointController::PlayHitPointAction.AddListener(
            this, [this](glm::vec3 at, int count, engine::Color color, const engine::Sprite* icon, float) {
                // A number is stored as the text CountText makes of it, so tests compare numbers
                // and texts the same way.
                shown.push_back({at, HitPointController::CountText(count), color, icon});
            });
        HitPointController::PlayHitPointStringAction.AddListener(
            this,
            [this](glm::vec3 at, std::string text, engine::Color color, const engine::Sprite* icon, float) {
                shown.push_back({at, std::move(text), color, icon});
            });
    }
    // Takes off both listeners by the same key; without this a later raise would call into a dead
    // log.
    ~FloatingLog() {
        HitPointController::PlayHitPointAction.RemoveListener(this);
        HitPointController::PlayHitPointStringAction.RemoveListener(this);
    }
};

// The authored fire corner of the yard (torch place, fire staff posts and pool) on a flat walkable
// floor, the authored hero and joystick, and the mini-game panel over the joystick on a screen canvas
// with the panel switcher. A new player's record is loaded; nobody is hired yet.
struct FireYardRig {
    static constexpr float kDt = engine::Clock::kFixedStep;
    static constexpr float kFloorHalfSize = 20.0f;

    // Members are built in this order and destroyed in reverse, so the scene outlives the worlds,
    // the input and the assets that were given it or its clock.
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    engine::InputSystem input{scene};
    GameAssets assets{std::make_unique<engine::PrefStore>(), scene.Time()};
    // Set while the scene is instantiated. The scene owns what these point to, so they are valid
    // only until DestroyAll.
    engine::Node* canvas = nullptr;
    FixedJoystick* joystick = nullptr;
    PlayerController* hero = nullptr;
    TorchPlace* torchPlace = nullptr;
    FirePersonalController* staff = nullptr;
    UIMiniGame* miniGame = nullptr;

    explicit FireYardRig(glm::vec3 heroStart = {0.0f, 0.0f, -4.0f}) {
        // Set before the canvas is built and again in the destructor, because the size is static
        // and a test may change it.
        engine::Screen::SetSize(1080, 1920);
        // Has to come before the builders and Inventory(), which reach into this record.
        assets.playerStorage.ConcretePlayerData.emplace();
        DependencyContainer& registry = assets.dependencyContainer;
        scene.Instantiate([&](engine::Node& root) {
            engine::NavAreaGeometry floor;
            floor.AddFloorRectangle(-kFloorHalfSize, -kFloorHalfSize, kFloorHalfSize, kFloorHalfSize);
            const FireYardContent::Built yard =
                FireYardContent::Build(root.CreateChild("Yard"), assets, floor);
            torchPlace = yard.torchPlace;
            staff = yard.staff;
            // The area is built only after the yard builder has had the floor geometry. The square
            // runs from -20 to 20 on both axes, 40 units a side.
            navigation.BuildArea("Yard", floor);

            canvas = &root.CreateChild("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<UIController>();
            joystick = &HeroTemplate::BuildJoystick(canvas->CreateChild("Joystick"), registry);
            miniGame = &MiniGameContent::Build(*canvas, assets);
            engine::Node& heroNode = root.CreateChild("Hero");
            heroNode.SetPosition(heroStart);
            hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage,
                                        &assets.resourcesStorage);
        });
        // Possible only now, since the joystick pointer is filled in during Instantiate.
        input.SetStickAnchor(joystick);
        registry.InGame = true;
        hero->PrepareToLevel();
        Step();
    }
    ~FireYardRig() {
        // The scene is destroyed while assets and registry are still alive, so components can
        // reach them on the way out. The static hooks and panels are emptied after that, or the
        // next test would inherit entries pointing into this scene.
        scene.DestroyAll();
        engine::HookBase::ClearAll();
        UIController::InterfacePanels.clear();
        engine::Screen::SetSize(1080, 1920);
    }

    DependencyContainer& Registry() { return assets.dependencyContainer; }
    PlayerInventory& Inventory() { return assets.playerStorage.ConcretePlayerData->PlayerInventory; }
    int Torches() { return Inventory().GetResourceCount(ResourceType::Torch); }
    void SetTorches(int count) {
        // The whole stock is dropped before the new count is added: with 3 held and 5 asked for, 3
        // go and 5 come. A count of zero or less skips the adding.
        Inventory().DropResource(ResourceType::Torch, Torches());
        if (count > 0) Inventory().AddResource(ResourceType::Torch, count);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 23.99 gives 24 frames,
    // not 23.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
};
