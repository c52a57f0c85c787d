/*
 * Checks the built-in content against the rules the game relies on, with no session running. Each
 * test makes its own ContentRig, looks templates up in the storages of GameAssets, and either
 * builds them into the rig's scene or asks Balance for numbers. The level test goes furthest: it
 * builds each level, makes a navigation mesh from its geometry, then probes that mesh for the
 * spawn point, the spawn range and the walls on the camera's side.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"

#include "engine/render/MeshRenderer.h"

#include <memory>
#include <set>

#include <glm/geometric.hpp>

#include "content/GameAssets.h"
#include "content/LevelContent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Scene.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"
#include "witches/PlayerStats.h"
#include "witches/ThrowObjectControl.h"
#include "witches/Witch.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitchesStorage.h"

namespace {

// Declaration order matters: assets is handed clock, while physics and navigation are handed
// scene, so each must be constructed after what it refers to.
struct ContentRig {
    engine::Clock clock;
    GameAssets assets{std::make_unique<engine::PrefStore>(), clock};
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    // A destructor's body runs before the members are destroyed, so the nodes go while physics and
    // navigation still exist.
    ~ContentRig() { scene.DestroyAll(); }
};

TEST(LevelContent, EveryWorldOfTheOrderAndTheTutorialHasItsLevel) {
    ContentRig rig;
    // A set, so a world that appears several times in the order is checked once.
    std::set<WorldType> needed(rig.assets.gameStorage.GameParameters().orderWorlds.begin(),
                               rig.assets.gameStorage.GameParameters().orderWorlds.end());
    needed.insert(WorldType::Tutorial);
    for (WorldType world : needed) {
        const LevelStorage::LevelTemplate* entry = rig.assets.levelStorage.GetLevelByType(world);
        ASSERT_NE(entry, nullptr) << static_cast<int>(world);
        EXPECT_EQ(entry->WorldType, world);
    }
    EXPECT_EQ(rig.assets.levelStorage.GetLevelByType(WorldType::Hub), nullptr);
}

// Each level builds, its floor carries a navigation mesh, the hero arrives on it and almost every
// spawn sample of its range finds the mesh.
TEST(LevelContent, EveryLevelIsWalkableAndFillsWithWitches) {
    ContentRig rig;
    std::set<std::size_t> floorShapes;
    for (const LevelStorage::LevelTemplate& entry : rig.assets.levelStorage.levels) {
        engine::Node& node = rig.scene.Instantiate(entry.build, nullptr, "Level");
        node.SetPosition(LevelContent::kLocationOrigin);
        const Level* level = node.GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        const int world = static_cast<int>(level->WorldType);
        EXPECT_EQ(level->WorldType, entry.WorldType);
        EXPECT_FALSE(level->WitcherSpawnTypes.empty()) << world;
        // Packs three counts into one number: 4 vertices, 3 cylinders and 2 boxes give 4032. Only
        // counts are compared, so two levels that differ just in where things stand would share a
        // number and fail the check after the loop.
        floorShapes.insert(level->NavigationGeometry.vertices.size() * 1000 +
                           level->NavigationGeometry.cylinders.size() * 10 +
                           level->NavigationGeometry.boxes.size());
        // An assertion rather than an expectation, since the sampling below means nothing without
        // a mesh.
        ASSERT_TRUE(rig.navigation.BuildArea("Location", level->WorldNavigationGeometry())) << world;

        engine::NavMeshHit hit;
        ASSERT_NE(level->SpawnPoint, nullptr);
        EXPECT_TRUE(rig.navigation.SamplePosition(level->SpawnPoint->Position(), hit, 0.3f, 1)) << world;

        // The fixed seed repeats the same 400 points on each run. They cover the square reaching
        // SpawnRange to each side of the origin, and 396 hits leave room for four misses.
        engine::Random random(7);
        int found = 0;
        const glm::vec3 c = LevelContent::kLocationOrigin;
        const float r = level->SpawnRange;
        for (int i = 0; i < 400; ++i) {
            const glm::vec3 candidate{random.Range(c.x - r, c.x + r), 0.0f, random.Range(c.z - r, c.z + r)};
            found += rig.navigation.SamplePosition(candidate, hit, 10.0f, 1) ? 1 : 0;
        }
        EXPECT_GE(found, 396) << "spawn samples that miss the floor of world " << world;

        // The camera looks north from the south: a wall with floor just north of it stands between the
        // camera and the play area, and is drawn low enough to hide none of it, though it stops the hero.
        int nearWalls = 0;
        for (const auto& child : node.Children()) {
            const auto* mesh = child->GetComponent<engine::MeshRenderer>();
            const auto* box = child->GetComponent<engine::BoxCollider>();
            if (child->Name().rfind("Wall", 0) != 0 || mesh == nullptr || box == nullptr) continue;
            if (box->Size().x <= box->Size().z) continue;  // east and west walls are seen along their length
            const glm::vec3 at = child->Position();
            // Probes the ground 0.6 beyond the wall's north face: a wall 1 thick is probed 1.1
            // north of its centre, and subtracting at.y brings the point down to height 0. Walls
            // with no floor there are skipped.
            const float reach = box->Size().z * 0.5f + 0.6f;
            if (!rig.navigation.SamplePosition(at + glm::vec3(0.0f, -at.y, reach), hit, 0.3f, 1)) continue;
            ++nearWalls;
            // The drawn top is the node's height plus the mesh offset plus half the mesh height:
            // 1.0 - 0.9 + 0.15 gives 0.25, which passes. The collider is measured apart from it
            // and must stay at least 1 tall.
            EXPECT_LE(at.y + mesh->offset.y + mesh->size.y * 0.5f, 0.3f)
                << child->Name() << " of world " << world;
            EXPECT_GE(box->Size().y, 1.0f) << child->Name() << " of world " << world;
        }
        // Without this, a level whose walls were all skipped would pass unchecked.
        EXPECT_GT(nearWalls, 0) << world;
        // The next level is placed at the same origin, so this one is removed and the scene
        // stepped before the loop goes on.
        rig.scene.Destroy(node);
        rig.scene.Step(engine::Clock::kFixedStep);
    }
    EXPECT_EQ(floorShapes.size(), rig.assets.levelStorage.levels.size()) << "each level has its own layout";
}

TEST(LevelContent, TheTutorialIsAHandfulOfOneHitWitchesThatFitInTheBag) {
    ContentRig rig;
    // Balance works from the current player's record, so a default one is put in place before the
    // first question.
    rig.assets.playerStorage.ConcretePlayerData.emplace();
    Balance& balance = rig.assets.gameStorage.gameParameters.Balance;
    EXPECT_EQ(balance.GetWitchersCountByCurrencyLevel(), 3);
    EXPECT_LE(balance.GetWitchersCountByCurrencyLevel(),
              balance.GetCurrencyProprtyValue(PlayerPropertyType::CapacityBag));
    EXPECT_LE(balance.GetWitchersHealthByCurrencyLevel(),
              balance.GetCurrencyProprtyValue(PlayerPropertyType::AttackForce));
    // Only the world level changes; attack force stays as it was, so the comparison flips through
    // the witch's health alone.
    rig.assets.playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel.WorldLevel = 2;
    EXPECT_GT(balance.GetWitchersHealthByCurrencyLevel(),
              balance.GetCurrencyProprtyValue(PlayerPropertyType::AttackForce))
        << "after the tutorial a witch takes more than one hit";
}

TEST(WitchContent, EachKindHasAHuntingAndAHubTemplate) {
    ContentRig rig;
    const WitchesStorage& storage = rig.assets.witchesStorage;
    for (ResourceType kind : {ResourceType::Witch_Deer, ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                              ResourceType::Witch_Wolf}) {
        const WitchesStorage::WitchTemplate* hunting = storage.GetWitchByType(kind);
        ASSERT_NE(hunting, nullptr);
        engine::Node& witchNode = rig.scene.Instantiate(hunting->build);
        const Witch* witch = witchNode.GetComponent<Witch>();
        ASSERT_NE(witch, nullptr);
        EXPECT_TRUE(witchNode.CompareTag("Witch"));
        EXPECT_EQ(witch->ResourceType(), kind);
        EXPECT_NE(witch->HeroDetector(), nullptr);
        EXPECT_NE(witch->PlayerStats(), nullptr);
        EXPECT_NE(witch->HandTransform(), nullptr);
        EXPECT_FALSE(witch->ThrowObjectControl()->InFlight()) << "the thrown object hides until thrown";

        const WitchesStorage::WitchTemplate* hub = storage.GetHubWitchByType(kind);
        ASSERT_NE(hub, nullptr);
        engine::Node& hubNode = rig.scene.Instantiate(hub->build);
        // A hub witch is for show: it must be animated but carry no Witch component.
        EXPECT_EQ(hubNode.GetComponent<Witch>(), nullptr);
        EXPECT_NE(hubNode.GetComponent<WitchAnimationController>(), nullptr);
    }
    // A kind without a template yields null, not some other kind's template.
    EXPECT_EQ(storage.GetWitchByType(ResourceType::Coin), nullptr);
    EXPECT_EQ(storage.GetHubWitchByType(ResourceType::Torch), nullptr);
}

}  // namespace
