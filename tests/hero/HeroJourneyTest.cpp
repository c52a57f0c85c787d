#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/CageContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/HubContent.h"
#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "hub/Cage.h"
#include "hub/Zone.h"
#include "hub/ZonesController.h"

namespace {

// The authored hub, hero and joystick in one scene with a new player loaded, steered by a replayed
// pointer script through the engine's input system and the UI's pointer routing.
struct HubWalk {
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    engine::InputSystem input{scene};
    GameAssets assets{std::make_unique<engine::PrefStore>(), scene.Time()};
    DependencyContainer& registry = assets.dependencyContainer;
    HubContent* hub = nullptr;
    PlayerController* hero = nullptr;
    FixedJoystick* joystick = nullptr;

    explicit HubWalk(std::string_view script) {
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
        // The owned zones switch their content on.
        assets.playerStorage.LoadPlayer();
        GameManager::PlayerLoadedAction.Raise();
    }
    ~HubWalk() { engine::HookBase::ClearAll(); }

    const Cage& FirstCage() const {
        return *registry.ZonesController->GetZoneSet(ZoneType::Cage)
                    ->Zones.front()
                    ->container->GetComponentInChildren<Cage>();
    }

    void RunUntil(double seconds) {
        while (scene.Time().Time() < seconds - 1e-6)
            scene.Step(engine::Clock::kFixedStep);
    }
    glm::vec3 Position() const { return hero->GetNode().Position(); }
};

// The ring sits at (540, 330) with a radius of 180: a thumb 370 px away is full deflection.
constexpr const char* kScript =
    "# up the yard, right into the first cage's floor zone, stand, then on into the cage's side\n"
    "0.20 down 540 330\n"
    "0.25 move 540 700\n"
    "1.58 move 910 330\n"
    "1.90 up 910 330\n"
    "4.00 down 910 330\n"
    "7.00 up 910 330\n";

// The camera looks north: the yard's south wall is a kerb that hides nothing, with a wall's full height
// for what runs into it.
TEST(HeroJourney, TheSouthWallIsDrawnLowButCollidesAtFullHeight) {
    HubWalk walk("");
    const engine::Node* wall = walk.hub->GetNode().Find("WallSouth");
    ASSERT_NE(wall, nullptr);
    const auto* mesh = wall->GetComponent<engine::MeshRenderer>();
    const auto* box = wall->GetComponent<engine::BoxCollider>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_LE(wall->Position().y + mesh->offset.y + mesh->size.y * 0.5f, 0.3f);
    EXPECT_FLOAT_EQ(box->Size().y, HubContent::kWallHeight);
}

TEST(HeroJourney, ReplayedThumbWalksTheHeroIntoAZoneAndAgainstTheBars) {
    HubWalk walk(kScript);
    const glm::vec3 spawn = walk.Position();
    EXPECT_EQ(spawn, HubContent::kHeroSpawn);

    walk.RunUntil(1.56);  // the last frame before the thumb swings right
    const glm::vec3 afterUp = walk.Position();
    EXPECT_NEAR(afterUp.x, 0.0f, 1e-3f);
    // 1.31 s of thumb at 6 units per second, less the ease-in of about 0.1 s.
    EXPECT_NEAR(afterUp.z - spawn.z, 6.0f * 1.21f, 0.3f);

    walk.RunUntil(3.4);
    const glm::vec3 stand = walk.Position();
    const glm::vec3 zone = walk.FirstCage().eventZone->GetNode().Position();
    EXPECT_LT(glm::distance(stand, zone), CageContent::kZoneRadius) << "stopped inside the cage's zone";
    EXPECT_NEAR(glm::distance(walk.hero->GetNode().Forward(), glm::vec3(1, 0, 0)), 0.0f, 0.05f)
        << "faces east";
    EXPECT_EQ(walk.hub->ZonesFired(), 1) << "half a second of standing fires the zone once";

    walk.RunUntil(7.2);  // the thumb has let go; still in reach of the zone, so not for long
    const glm::vec3 end = walk.Position();
    const float sideBars = walk.FirstCage().GetNode().Position().x - CageContent::kHalfWidth - 0.15f;
    EXPECT_NEAR(end.x, sideBars - HeroTemplate::kMoverRadius, 0.05f) << "stopped by the cage's side";
    EXPECT_NEAR(end.z, stand.z, 1e-3f);
    EXPECT_NEAR(end.y, 0.0f, 1e-3f);
    EXPECT_EQ(walk.hub->ZonesFired(), 1);
}

}  // namespace
