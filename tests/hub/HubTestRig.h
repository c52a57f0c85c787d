/*
 * Builds a small playable hub for tests, without the full game session. The constructor lays a
 * navigation floor, fills a new player record and the witch templates, and then creates camera,
 * hero, joystick, pools and location controller in one scene, wired to the shared registry. Tests
 * drive it by stepping the scene at a fixed step and by sending pointer events to the joystick,
 * and read results from the exposed pointers and the recorded notices. The destructor empties the
 * scene first and then clears the event hooks, which outlive a single rig.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/DependencyContainer.h"

#include "camera/CameraBrain.h"
#include "camera/CineCameraController.h"
#include "camera/VirtualCamera.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "effects/HitPointController.h"
#include "effects/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/events/Hook.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "hub/HubWitchersController.h"
#include "hub/WitchInHub.h"
#include "locations/LocationController.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "witches/WitchAnimationController.h"

namespace hub_test {

using LogCapture = ::LogCapture;

// Floating texts asked for, with where and in which colour.
struct Notices {
    // One request as it was raised, kept in order of arrival.
    struct Notice {
        glm::vec3 position;
        std::string text;
        engine::Color color;
    };
    std::vector<Notice> shown;
    int refusals = 0;  // the refusal sound, which goes with every warning

    // The listeners capture this, so a Notices must stay where it was built and not be copied or
    // moved. It doesn't unsubscribe itself; the rig's destructor clears the hooks before this
    // member is destroyed.
    Notices() {
        SoundManager::PlaySomeSoundOnce.AddListener(this, [this](SoundType type) {
            refusals += type == SoundType::Refused ? 1 : 0;
        });
        HitPointController::PlayHitPointStringAction.AddListener(
            this, [this](glm::vec3 at, std::string text, engine::Color color, const engine::Sprite*, float) {
                shown.push_back({at, std::move(text), color});
            });
    }
    // Matches the whole text exactly, so a longer text that contains it is not counted.
    int Count(std::string_view text) const {
        int n = 0;
        for (const Notice& notice : shown)
            n += notice.text == text ? 1 : 0;
        return n;
    }
};

// A camera, the hero with joystick and backpack, the flight pool, the hub-witch pool (test templates that
// walk on a 30 x 30 hub floor) and the location controller, on a loaded new player record.
struct HubTestRig {
    static constexpr float kDt = engine::Clock::kFixedStep;
    static constexpr float kHalfFloor = 15.0f;
    static constexpr float kWitchSpeed = 3.0f;
    static constexpr unsigned kShuffleSeed = 7;

    // Members are built in this order and destroyed in reverse: the clock comes before the assets
    // that take it, and the scene before the physics and navigation worlds that refer to it.
    engine::Clock assetClock;
    GameAssets assets{std::make_unique<engine::PrefStore>(), assetClock};
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    // The pointers below are borrowed from the scene. They are set while the constructor builds it
    // and are no longer valid after DestroyAll.
    FixedJoystick* joystick = nullptr;
    PlayerController* hero = nullptr;
    engine::Node* root = nullptr;
    HubWitchersController* hubWitches = nullptr;
    LocationController* locations = nullptr;
    // Being a member, it is listening before the constructor body runs, so it also hears notices
    // raised while the hub is built.
    Notices notices;

    explicit HubTestRig(std::vector<ResourceType> poolTypes = {}, glm::vec3 heroAt = {0.0f, 0.0f, -12.0f}) {
        DependencyContainer::SeedShuffles(kShuffleSeed);  // spots are drawn the same way every run
        // The floor reaches 15 units each way from the origin, so a heroAt beyond that would be
        // off the navigation area.
        engine::NavAreaGeometry floor;
        floor.AddFloorRectangle(-kHalfFloor, -kHalfFloor, kHalfFloor, kHalfFloor);
        navigation.BuildArea("Hub", floor);
        // Record() dereferences this optional, and the hero is built against the same storage, so
        // it has to hold a record first.
        assets.playerStorage.ConcretePlayerData.emplace();
        DependencyContainer& registry = assets.dependencyContainer;
        // The storage's own hub witches are replaced, so the pool works with the plain test
        // witches from BuildWitch.
        assets.witchesStorage.witchsInHub.clear();
        for (ResourceType kind : {ResourceType::Witch_Deer, ResourceType::Witch_Demon,
                                  ResourceType::Witch_Wizard, ResourceType::Witch_Wolf}) {
            // The kind is captured by value because the template runs after this loop has ended.
            // The registry can be captured by reference because it lives inside assets, as the
            // template does.
            assets.witchesStorage.witchsInHub.push_back(
                {kind, [kind, &registry](engine::Node& node) { BuildWitch(node, kind, registry); }});
        }
        // The callback captures by reference and hands the built objects out through the rig's
        // pointers, which the code after it already uses.
        scene.Instantiate([&](engine::Node& made) {
            root = &made;
            engine::Node& cameraNode = made.CreateChild("MainCamera");
            cameraNode.AddComponent<engine::Camera>().isMain = true;
            cameraNode.AddComponent<CameraBrain>();
            engine::Node& view = made.CreateChild("GameView");
            // As far up as it is back from the origin, so the view looks down at 45 degrees
            // towards the middle of the floor.
            view.SetPosition({0.0f, 14.0f, -14.0f});
            view.LookAt(glm::vec3(0.0f));
            auto& cameras = made.CreateChild("Cameras").AddComponent<CineCameraController>();
            cameras.dependencyContainerSO = &registry;
            cameras.cameraSettings = {{CameraType::GameCamera, &view.AddComponent<VirtualCamera>()}};
            engine::Node& canvas = made.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            joystick = &HeroTemplate::BuildJoystick(canvas.CreateChild("Joystick"), registry);
            made.CreateChild("ResourcePool").AddComponent<ResourcePoolController>().resourcesStorageSO =
                &assets.resourcesStorage;
            auto& bodies = made.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &assets.resourcesStorage;
            engine::Node& heroNode = made.CreateChild("Hero");
            heroNode.SetPosition(heroAt);
            hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage,
                                        &assets.resourcesStorage);
            auto& locationController = made.CreateChild("Locations").AddComponent<LocationController>();
            locationController.dependencyContainerSO = &registry;
            locationController.playerStorageSO = &assets.playerStorage;
            locations = &locationController;
            auto& pool = made.CreateChild("HubWitches").AddComponent<HubWitchersController>();
            pool.dependencyContainerSO = &registry;
            pool.witchesStorageSO = &assets.witchesStorage;
            // Moved out of the constructor's parameter, which must not be read after this.
            pool.poolTypes = std::move(poolTypes);
            hubWitches = &pool;
        });
        // The hero is prepared only once the scene, the record and the InGame flag are in place.
        // The single step then lets the new components run a frame before a test looks at them.
        registry.InGame = true;
        hero->PrepareToLevel();
        Step();
    }
    // The order matters: objects destroyed by the scene can still reach their hooks, and clearing
    // afterwards keeps listeners from one test out of the next.
    ~HubTestRig() {
        scene.DestroyAll();
        engine::HookBase::ClearAll();
    }

    // Static, so the stored templates need no pointer to the rig. The agent and animator are added
    // before the components that point to them, and all of them sit on the same node.
    static void BuildWitch(engine::Node& node, ResourceType kind, DependencyContainer& registry) {
        auto& agent = node.AddComponent<engine::NavAgent>();
        agent.radius = 0.4f;
        agent.speed = kWitchSpeed;
        agent.angularSpeed = 720.0f;
        auto& animator = node.AddComponent<engine::Animator>();
        // Declares the parameters on the animator before the animation controller is given it.
        WitchAnimationController::DeclareParameters(animator);
        auto& animation = node.AddComponent<WitchAnimationController>();
        animation.animator = &animator;
        auto& witch = node.AddComponent<WitchInHub>();
        witch.DependencyContainerSO = &registry;
        witch.ResourceType = kind;
        witch.agent = &agent;
        witch.WitchAnimationController = &animation;
    }

    DependencyContainer& Registry() { return assets.dependencyContainer; }
    // Requires the record set up in the constructor; a test that resets the optional must not call
    // this or Inventory().
    PlayerData& Record() { return *assets.playerStorage.ConcretePlayerData; }
    PlayerInventory& Inventory() { return Record().PlayerInventory; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    // Adding a half rounds to the nearest frame. Without it, a quotient of 29.9999 would be cut to
    // 29 frames instead of 30.
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kDt + 0.5)); }
    // The scene's own time, which moves on only as the scene is stepped.
    double Now() { return scene.Time().Time(); }

    // The thumb held off the joystick's centre, then lifted.
    void PushJoystick() {
        // GetStickAnchor fills both values. The press lands one full radius from the centre along
        // positive y, and no release is sent, so the stick stays held until LiftJoystick.
        float radius = 0.0f;
        glm::vec2 centre(0.0f);
        joystick->GetStickAnchor(centre, radius);
        engine::PointerEvent event;
        event.position = centre + glm::vec2(0.0f, radius);
        joystick->OnPointerDown(event);
    }
    void LiftJoystick() {
        // The radius is fetched only because GetStickAnchor returns both values; the release is
        // sent at the centre.
        float radius = 0.0f;
        glm::vec2 centre(0.0f);
        joystick->GetStickAnchor(centre, radius);
        engine::PointerEvent event;
        event.position = centre;
        joystick->OnPointerUp(event);
    }
};

}  // namespace hub_test
