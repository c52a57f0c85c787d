#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/GameAssets.h"
#include "content/LevelContent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"

namespace {

struct LayoutRig {
    engine::Clock clock;
    GameAssets assets{std::make_unique<engine::PrefStore>(), clock};
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    ~LayoutRig() { scene.DestroyAll(); }

    engine::Node& Build(const engine::Template& build) {
        engine::Node& node = scene.Instantiate(build, nullptr, "Level");
        node.SetPosition(LevelContent::kLocationOrigin);
        return node;
    }
};

// Every layout of every lap, the first ones and those added later alike: its floor carries a mesh,
// the hero arrives on it and the witches' spawn samples find it; and no two layouts are the same.
TEST(LevelLayouts, EveryLayoutIsWalkableAndFillsWithWitches) {
    LayoutRig rig;
    std::vector<std::vector<glm::vec3>> floors;
    std::set<WorldType> worlds;
    for (int index = 0; index < LevelContent::LayoutCount(); ++index) {
        engine::Node& node = rig.Build(LevelContent::LayoutTemplate(index));
        const Level& level = *node.GetComponent<Level>();
        EXPECT_EQ(level.WorldType, LevelContent::LayoutWorld(index));
        EXPECT_FALSE(level.WitcherSpawnTypes.empty()) << index;
        for (const auto& other : floors)
            EXPECT_NE(other, level.NavigationGeometry.vertices) << "layout " << index << " repeats a floor";
        floors.push_back(level.NavigationGeometry.vertices);
        worlds.insert(level.WorldType);
        ASSERT_TRUE(rig.navigation.BuildArea("Location", level.WorldNavigationGeometry())) << index;
        engine::NavMeshHit hit;
        EXPECT_TRUE(rig.navigation.SamplePosition(level.SpawnPoint->Position(), hit, 0.3f, 1)) << index;
        engine::Random random(7);
        int found = 0;
        const glm::vec3 c = LevelContent::kLocationOrigin;
        const float r = level.SpawnRange;
        for (int i = 0; i < 400; ++i) {
            const glm::vec3 candidate{random.Range(c.x - r, c.x + r), 0.0f, random.Range(c.z - r, c.z + r)};
            found += rig.navigation.SamplePosition(candidate, hit, 10.0f, 1) ? 1 : 0;
        }
        EXPECT_GE(found, 396) << "spawn samples that miss the floor of layout " << index;
        rig.scene.Destroy(node);
        rig.scene.Step(engine::Clock::kFixedStep);
    }
    EXPECT_GT(LevelContent::LayoutCount(), static_cast<int>(worlds.size())) << "some world has a second layout";
}

// A world's template builds the layout of the player's lap through the world order, and a record
// that has not been read builds the first.
TEST(LevelLayouts, AWorldsTemplateBuildsTheLayoutOfTheLap) {
    LayoutRig rig;
    const auto floorOf = [&](const engine::Template& build) {
        engine::Node& node = rig.Build(build);
        std::vector<glm::vec3> floor = node.GetComponent<Level>()->NavigationGeometry.vertices;
        rig.scene.Destroy(node);
        rig.scene.Step(engine::Clock::kFixedStep);
        return floor;
    };
    std::vector<int> ofLevel02;
    for (int index = 0; index < LevelContent::LayoutCount(); ++index) {
        if (LevelContent::LayoutWorld(index) == WorldType::Level_02) ofLevel02.push_back(index);
    }
    ASSERT_EQ(ofLevel02.size(), 2u);
    const engine::Template& level02 = rig.assets.levelStorage.GetLevelByType(WorldType::Level_02)->build;
    EXPECT_EQ(floorOf(level02), floorOf(LevelContent::LayoutTemplate(ofLevel02[0]))) << "no record yet";

    rig.assets.playerStorage.ConcretePlayerData.emplace();
    struct Case {
        int worldLevel;
        int layout;
    };
    // The order holds four worlds: levels 2 to 5 are the first lap, 6 to 9 the second.
    for (const Case& c : {Case{3, 0}, Case{5, 0}, Case{7, 1}, Case{9, 1}, Case{11, 0}, Case{199, 1}}) {
        rig.assets.playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel.WorldLevel = c.worldLevel;
        EXPECT_EQ(floorOf(level02), floorOf(LevelContent::LayoutTemplate(ofLevel02[c.layout])))
            << "world level " << c.worldLevel;
    }
}

}  // namespace
