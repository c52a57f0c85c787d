/*
 * Assembles a small running hunt for the hero tests and gives them the means to move it forward.
 * The constructor fills the content, builds the scene, loads and prepares the hero's parts and
 * runs one step, in that order. Tests then add witches and act through direct calls or Tap; time
 * passes only when they step the scene. The components share the registry, storages and player
 * record by pointer, so a rig must stay where it was built.
 */
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "content/GameStorageContent.h"
#include "content/HeroTemplate.h"
#include "content/ResourceContent.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "hero/FixedJoystick.h"
#include "hero/Harpoon.h"
#include "hero/HarpoonTrigger.h"
#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"
#include "persistence/PlayerStorage.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesBodyPool.h"
#include "resources/ResourcesStorage.h"
#include "witches/HeroDetector.h"
#include "witches/PlayerStats.h"
#include "witches/Witch.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchesController.h"

// A hunting scene in small: the authored hero (harpoon, detector, backpack) facing +z at the origin,
// the resource pools, an empty witch population and the authored balance on a new player record.
// Witches are added one by one, standing still (no navigation), with the health a case needs.
struct HuntRig {
    // One engine fixed step per frame, so n frames last n * kDt seconds.
    static constexpr float kDt = engine::Clock::kFixedStep;

    // The registry and storages come before the scene, so they are destroyed after it and the
    // pointers its components hold stay valid to the end. The physics world takes the scene and
    // has to follow it.
    DependencyContainer registry;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    ResourcesStorage resources;
    engine::PrefStore prefs;  // in memory
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    // These point into the scene and are null until the constructor has built the hero and the
    // nodes around him.
    engine::Node* heroNode = nullptr;
    PlayerController* hero = nullptr;
    Harpoon* harpoon = nullptr;
    WitchDetector* detector = nullptr;
    HeroBackpack* backpack = nullptr;
    WitchesController* witches = nullptr;
    FixedJoystick* joystick = nullptr;

    HuntRig() {
        // The storage gets its links before Fill receives it, and before anything below saves or
        // loads through it.
        playerStorage.gameStorageSO = &gameStorage;
        playerStorage.dependencyContainerSO = &registry;
        playerStorage.prefStore = &prefs;
        GameStorageContent::Fill(gameStorage, playerStorage);
        ResourceContent::Fill(resources);
        playerStorage.ConcretePlayerData = PlayerData{};
        registry.InGame = true;
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            joystick = &HeroTemplate::BuildJoystick(canvas.CreateChild("Joystick"), registry);
            witches = &root.CreateChild("Witches").AddComponent<WitchesController>();
            witches->dependencyContainerSO = &registry;
            witches->playerStorageSO = &playerStorage;
            // The save test looks this node up by its name, so renaming it breaks that test.
            auto& flights = root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>();
            flights.resourcesStorageSO = &resources;
            auto& bodies = root.CreateChild("ResourcesBodyPool").AddComponent<ResourcesBodyPool>();
            bodies.dependencyContainerSO = &registry;
            bodies.resourcesStorageSO = &resources;
            heroNode = &root.CreateChild("Hero");
            hero = &HeroTemplate::Build(*heroNode, registry, gameStorage, playerStorage, &resources);
        });
        // Available only after HeroTemplate::Build, which creates the hero these parts are read
        // from.
        harpoon = hero->Harpoon();
        detector = hero->WitchDetector();
        backpack = hero->Backpack();
        // What the loading sequence does once the record is there.
        harpoon->LoadData();
        detector->LoadData();
        backpack->UpdateBackpack();
        hero->PrepareToLevel();
        detector->PrepareToLevel();
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    // Adds half a step before truncating, which rounds to the nearest frame: a quotient of 29.9998
    // gives 30 frames, not 29. A span under half a step runs none.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
    // Steps until the shot under way has ended (at most `limit` frames); returns the frames taken.
    int StepUntilShotEnds(int limit = 600) {
        int frames = 0;
        // The limit keeps a shot that never ends from hanging the test. A result equal to the
        // limit can mean the shot is still playing, and 0 means none was under way.
        while (harpoon->IsPlaying() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    // A standing witch with `health`, mapped by her body in the population.
    Witch& AddWitch(glm::vec3 position, int health, ResourceType kind = ResourceType::Witch_Deer) {
        Witch* made = nullptr;
        scene.Instantiate(
            [&](engine::Node& node) {
                // The trigger tells witches from other bodies by this tag, as the rock in the hit
                // tests shows.
                node.SetTag(Tags::Witch);
                node.SetPosition(position);
                auto& capsule = node.AddComponent<engine::CapsuleCollider>();
                capsule.SetRadius(0.5f);
                capsule.SetHeight(1.9f);
                // Half of the height 1.9, so the capsule stands on the node's position instead of
                // being centred on it.
                capsule.SetCenter({0.0f, 0.95f, 0.0f});
                auto& animator = node.AddComponent<engine::Animator>();
                WitchAnimationController::DeclareParameters(animator);
                auto& animation = node.AddComponent<WitchAnimationController>();
                animation.animator = &animator;
                auto& stats = node.AddComponent<PlayerStats>();
                stats.gameStorageSO = &gameStorage;
                auto& awareness = node.AddComponent<HeroDetector>();
                awareness.dependencyContainerSO = &registry;
                made = &node.AddComponent<Witch>();
                // The detector is added before the witch, so its link back can only be set here.
                awareness.parentWitch = made;
                made->dependencyContainerSO = &registry;
                made->resourcesStorageSO = &resources;
                made->playerStorageSO = &playerStorage;
                made->gameStorageSO = &gameStorage;
                made->resourceType = kind;
                made->capsuleCollider = &capsule;
                made->heroDetector = &awareness;
                made->witchAnimationController = &animation;
                made->playerStats = &stats;
            },
            nullptr, "Witch");
        // Health is set after Instantiate has returned, when all the links above are in place. A
        // case may pass 0 for a witch who is already beaten.
        made->PlayerStats()->Prepare(health);
        witches->AddWitch(&made->GetNode(), made);
        return *made;
    }

    // Lifts the thumb off the joystick (a tap), which shoots when a shot is allowed.
    void Tap() {
        glm::vec2 centre(0.0f);
        float radius = 0.0f;
        joystick->GetStickAnchor(centre, radius);
        engine::PointerEvent event;
        event.position = centre;
        // Pressed and released at the same point, the centre of the stick, so the thumb never
        // moves and the hero is not steered.
        joystick->OnPointerDown(event);
        joystick->OnPointerUp(event);
    }

    // Reads the player record, so a unit still in flight is not included.
    int Carried(ResourceType type) const {
        return playerStorage.ConcretePlayerData->PlayerInventory.GetResourceCount(type);
    }
};
