#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "content/FireYardContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/HubContent.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"

namespace {

// The authored hub, hero and joystick in one scene, steered by a replayed pointer script through
// the engine's input system and the UI's pointer routing.
struct HubWalk {
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    engine::InputSystem input{scene};
    GameAssets assets{std::make_unique<engine::PrefStore>(), scene.Time()};
    HubContent* hub = nullptr;
    PlayerController* hero = nullptr;
    FixedJoystick* joystick = nullptr;

    explicit HubWalk(std::string_view script) {
        DependencyContainer& registry = assets.dependencyContainer;
        scene.Instantiate([&](engine::Node& root) {
            hub = &HubContent::Build(root.CreateChild("Hub"), assets);
            engine::Node& heroNode = root.CreateChild("Hero");
            heroNode.SetPosition(hub->HeroSpawn()->Position());
            hero = &HeroTemplate::Build(heroNode, registry, assets.gameStorage, assets.playerStorage);
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            joystick = &HeroTemplate::BuildJoystick(canvas.CreateChild("Joystick"), registry);
        });
        input.SetStickAnchor(joystick);
        const engine::InputScript parsed = engine::InputScript::Parse(script);
        EXPECT_EQ(parsed.BadLines(), 0);
        input.SetReplay(parsed);
        registry.InGame = true;
        hero->PrepareToLevel();
    }

    void RunUntil(double seconds) {
        while (scene.Time().Time() < seconds - 1e-6)
            scene.Step(engine::Clock::kFixedStep);
    }
    glm::vec3 Position() const { return hero->GetNode().Position(); }
};

// The ring sits at (540, 330) with a radius of 180: a thumb 370 px away is full deflection.
constexpr const char* kScript =
    "# west across the yard into the torch place's zone, stand, then on into its rack\n"
    "0.20 down 540 330\n"
    "0.25 move 170 330\n"
    "1.30 up 170 330\n"
    "3.00 down 540 330\n"
    "3.05 move 170 330\n"
    "5.00 up 170 330\n";

TEST(HeroJourney, ReplayedThumbWalksTheHeroIntoAZoneAndAgainstTheRack) {
    HubWalk walk(kScript);
    const glm::vec3 spawn = walk.Position();
    EXPECT_EQ(spawn, HubContent::kHeroSpawn);

    walk.RunUntil(1.28);  // the last frame before the thumb lifts
    const glm::vec3 afterWest = walk.Position();
    EXPECT_NEAR(afterWest.z, spawn.z, 1e-3f);
    // 1.05 s of thumb at 6 units per second, less the ease-in of about 0.1 s.
    EXPECT_NEAR(spawn.x - afterWest.x, 6.0f * 0.95f, 0.3f);

    walk.RunUntil(2.9);
    const glm::vec3 stand = walk.Position();
    const glm::vec3 torchZone = walk.hub->Zones().back()->GetNode().Position();
    EXPECT_LT(glm::distance(stand, torchZone), FireYardContent::kTorchZoneRadius + 0.4f)
        << "stopped inside the torch place's zone";
    EXPECT_NEAR(glm::distance(walk.hero->GetNode().Forward(), glm::vec3(-1, 0, 0)), 0.0f, 0.05f)
        << "faces west";
    EXPECT_EQ(walk.hub->ZonesFired(), 1) << "half a second of standing fires the zone once";

    walk.RunUntil(6.0);
    const glm::vec3 end = walk.Position();
    const float rackEastFace = FireYardContent::kTorchPlacePosition.x + FireYardContent::kRackSize.x * 0.5f;
    EXPECT_NEAR(end.x, rackEastFace + HeroTemplate::kMoverRadius, 0.05f) << "stopped by the rack";
    EXPECT_NEAR(end.z, stand.z, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    // Leaning on the rack is standing at the torch place still: once the thumb lifts, it fires again.
    EXPECT_EQ(walk.hub->ZonesFired(), 2);
}

}  // namespace
