/*
 * Checks how the next world is picked from the configured order: the entry after the current
 * world, with the last one wrapping to the first. A world outside the order, such as Tutorial or
 * Hub, leads to the first entry, and an empty order hands back the current world and logs an
 * error.
 */
#include <gtest/gtest.h>

#include "../persistence/PersistenceRig.h"
#include "core/GameParameters.h"

namespace {

TEST(GameParameters, NextWorldFollowsTheOrderAndWraps) {
    GameParameters parameters;
    parameters.orderWorlds = {WorldType::Level_01, WorldType::Level_02, WorldType::Level_03,
                              WorldType::Level_04};
    const std::pair<WorldType, WorldType> cases[] = {{WorldType::Level_01, WorldType::Level_02},
                                                     {WorldType::Level_02, WorldType::Level_03},
                                                     {WorldType::Level_04, WorldType::Level_01},
                                                     {WorldType::Tutorial, WorldType::Level_01},
                                                     {WorldType::Hub, WorldType::Level_01}};
    for (auto [current, next] : cases) {
        EXPECT_EQ(parameters.GetNextWorldType(current), next) << static_cast<int>(current);
    }
}

TEST(GameParameters, OddOrders) {
    GameParameters parameters;
    // The first occurrence decides.
    parameters.orderWorlds = {WorldType::Level_02, WorldType::Level_01, WorldType::Level_02,
                              WorldType::Level_03};
    // Level_02 stands at both ends of a stretch: the first occurrence leads to Level_01, the
    // second would lead to Level_03.
    EXPECT_EQ(parameters.GetNextWorldType(WorldType::Level_02), WorldType::Level_01);
    parameters.orderWorlds = {WorldType::Level_03};
    // With a single entry the wrap lands on the same world again.
    EXPECT_EQ(parameters.GetNextWorldType(WorldType::Level_03), WorldType::Level_03);
    EXPECT_EQ(parameters.GetNextWorldType(WorldType::Tutorial), WorldType::Level_03);

    parameters.orderWorlds.clear();
    persistence_test::LogCapture log;
    EXPECT_EQ(parameters.GetNextWorldType(WorldType::Level_02), WorldType::Level_02);
    EXPECT_TRUE(log.Contains("world order is empty", engine::LogLevel::Error));
}

}  // namespace
