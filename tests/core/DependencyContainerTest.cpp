/*
 * Checks three static helpers that need no container instance: rounding to fives, a drop count
 * that climbs in steps, and an in-place shuffle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/DependencyContainer.h"

namespace {

TEST(DependencyContainer, RoundGoesToTheNearestFiveWithTiesToEven) {
    // 12.5 is 2.5 fives and goes to the even 2, giving 10; 17.5 is 3.5 fives and goes to 4, giving
    // 20.
    const std::pair<float, int> cases[] = {{12.5f, 10}, {17.5f, 20}, {7.4f, 5}, {2.4f, 0},
                                           {-12.5f, -10}, {37.0f, 35}, {38.0f, 40}, {0.0f, 0}};
    for (auto [input, expected] : cases) EXPECT_EQ(DependencyContainer::Round(input), expected) << input;
}

TEST(DependencyContainer, DropCountByPrice) {
    // The inputs sit on both sides of the steps at 25, 50 and 100.
    const std::pair<int, int> cases[] = {{-3, 5}, {0, 5}, {24, 5}, {25, 10}, {49, 10},
                                         {50, 20}, {99, 20}, {100, 25}, {5000, 25}};
    for (auto [need, expected] : cases) EXPECT_EQ(DependencyContainer::GetDropCount(need), expected) << need;
}

TEST(DependencyContainer, ShuffleSwapsPairsAndKeepsShortLists) {
    // A plain random shuffle would often leave two items in place; twenty runs would expose that.
    for (int run = 0; run < 20; ++run) {
        std::vector<int> two{1, 2};
        EXPECT_EQ(&DependencyContainer::Shuffle(two), &two);
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
    }
    std::vector<int> one{4};
    std::vector<int> none;
    EXPECT_EQ(DependencyContainer::Shuffle(one), std::vector<int>{4});
    EXPECT_TRUE(DependencyContainer::Shuffle(none).empty());
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    DependencyContainer::Shuffle(many);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
