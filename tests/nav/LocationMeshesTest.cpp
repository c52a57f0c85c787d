#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "content/LevelContent.h"
#include "core/DependencyContainer.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"
#include "locations/LocationController.h"

namespace {

// Every location's mesh is asked for when the game is built, so that loading one (at start or on a
// trip) takes a finished mesh instead of building it inside a frame. A level whose copy asks for
// other geometry than was prepared would quietly build in its frame again.
TEST(LocationMeshes, EveryLevelCopyFindsItsMeshPreparedWhenTheGameIsBuilt) {
    engine::NavMeshBaker::Clear();
    GameSession::Options options;
    options.inMemoryPrefs = true;
    GameSession session(options);
    LocationController& locations = *session.Assets().dependencyContainer.LocationController;
    const engine::NavBuildSettings& settings = engine::NavigationWorld::Of(session.Scene())->Settings();
    ASSERT_FALSE(session.Assets().levelStorage.levels.empty());
    // Every layout and the hub stay kept at once, whichever bake finishes first.
    EXPECT_GT(engine::NavMeshBaker::kKeptResults, LevelContent::LayoutCount() + 1);
    for (const LevelStorage::LevelTemplate& entry : session.Assets().levelStorage.levels) {
        engine::Node& copy = session.Scene().Instantiate(entry.build, locations.container, "Level");
        const ::Level* level = copy.GetComponent<::Level>();
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(engine::NavMeshBaker::Has(level->WorldNavigationGeometry(), settings))
            << WorldTypeName(entry.WorldType);
        session.Scene().Destroy(copy);
    }
}

}  // namespace
