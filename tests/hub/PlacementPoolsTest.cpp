/*
 * Checks the two sources of placement spots, the grid's points and the pool's empty objects. Both
 * follow one rule: asking for a free one does not reserve it, and only SetBusy takes it out of
 * circulation. They part when everything is taken, where the grid answers null and the pool makes
 * another object.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/DependencyContainer.h"
#include "engine/scene/Scene.h"
#include "hub/EmptyObjectsPool.h"
#include "hub/HorizontalGrid.h"

namespace {

struct GridFixture : ::testing::Test {
    engine::Scene scene;
    HorizontalGrid* grid = nullptr;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            grid = &root.AddComponent<HorizontalGrid>();
            for (int i = 0; i < 4; ++i) {
                grid->gridPoints.push_back(std::make_unique<GridPoint>(root.CreateChild("spot")));
            }
        });
    }
};

TEST_F(GridFixture, DrawnPointsStayTheSameSpotWhileTheListIsReshuffled) {
    // Keyed by address, so a point handed out twice shows up as a failed insert even if the list
    // has been reordered.
    std::set<GridPoint*> taken;
    for (int i = 0; i < 4; ++i) {
        GridPoint* point = grid->GetFreePoint();
        ASSERT_NE(point, nullptr);
        EXPECT_FALSE(point->IsBusy);
        // Count covers busy points only: it still reads 0 after the first draw and becomes 1 once
        // that point is marked.
        EXPECT_EQ(grid->Count(), i) << "drawing a point does not mark it";
        point->SetBusy(true);
        EXPECT_TRUE(taken.insert(point).second) << "a busy point was handed out again";
        EXPECT_EQ(grid->Count(), i + 1);
    }
    EXPECT_EQ(grid->Size(), 4);
    EXPECT_EQ(grid->GetFreePoint(), nullptr);
    (*taken.begin())->SetBusy(false);
    // One point is free among four, so the draw has a single right answer whatever the order.
    EXPECT_EQ(grid->GetFreePoint(), *taken.begin());
}

TEST(EmptyObjectsPool, FillsAtCreationRegistersAndGrowsOnDemand) {
    engine::Scene scene;
    DependencyContainer registry;
    EmptyObjectsPool* pool = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        pool = &root.AddComponent<EmptyObjectsPool>();
        pool->dependencyContainerSO = &registry;
        // Set inside the builder, in time for the pool's first fill, which therefore makes 2
        // objects.
        pool->poolSize = 2;
    });
    EXPECT_EQ(registry.EmptyObjectsPool, pool);
    ASSERT_EQ(pool->Objects().size(), 2u);
    for (const auto& object : pool->Objects()) {
        EXPECT_EQ(object->Object->Name(), "empty-temp");
        EXPECT_EQ(object->Object->Parent(), &pool->GetNode());
        EXPECT_FALSE(object->Object->ActiveSelf());
    }

    // This reference is used again after the pool has grown, so growing must not move existing
    // objects.
    EmptyObject& first = pool->GetFreeEmptyObject();
    EXPECT_EQ(&pool->GetFreeEmptyObject(), &first) << "handing out does not mark busy";
    first.SetBusy(true);
    EXPECT_TRUE(first.Object->ActiveSelf());
    pool->GetFreeEmptyObject().SetBusy(true);
    EmptyObject& grown = pool->GetFreeEmptyObject();
    EXPECT_EQ(pool->Objects().size(), 3u);
    EXPECT_FALSE(grown.IsBusy);
    first.SetBusy(false);
    // Both `first` and `grown` are free now, and the earlier one is handed out.
    EXPECT_EQ(&pool->GetFreeEmptyObject(), &first);
}

}  // namespace
