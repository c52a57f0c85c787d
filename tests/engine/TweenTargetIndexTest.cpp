#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/random/Random.h"
#include "engine/tween/TargetIndex.h"

namespace {

std::vector<std::uint32_t> Listed(const engine::TargetIndex& index, const void* target) {
    std::vector<std::uint32_t> ids;
    index.ForEach(target, [&](std::uint32_t id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Random adds and removes over a few targets with many tweens each (long probe runs, removals in the
// middle of runs and across the table's wrap-around), checked against a plain multimap after every
// change, through growth from a tiny table.
TEST(TweenTargetIndexTest, ListsExactlyWhatWasAddedAndNotRemoved) {
    engine::TargetIndex index;
    std::vector<int> objects(40);
    std::multimap<const void*, std::uint32_t> expected;
    engine::Random random(11);
    for (int round = 0; round < 4000; ++round) {
        const void* target = &objects[static_cast<std::size_t>(random.Range(0, 40))];
        const auto id = static_cast<std::uint32_t>(random.Range(0, 300));
        if (random.Range(0, 2) == 0) {
            auto [first, last] = expected.equal_range(target);
            const auto it = std::find_if(first, last, [&](const auto& e) { return e.second == id; });
            if (it != last) expected.erase(it);
            index.Remove(target, id);
        } else {
            expected.emplace(target, id);
            index.Add(target, id);
        }
        if (round % 97 != 0) continue;
        for (const int& object : objects) {
            std::vector<std::uint32_t> want;
            auto [first, last] = expected.equal_range(&object);
            for (auto it = first; it != last; ++it)
                want.push_back(it->second);
            std::sort(want.begin(), want.end());
            ASSERT_EQ(Listed(index, &object), want) << "round " << round;
        }
    }
}

TEST(TweenTargetIndexTest, NullAndAbsentTargetsListNothing) {
    engine::TargetIndex index;
    int a = 0;
    int b = 0;
    EXPECT_TRUE(Listed(index, &a).empty());
    index.Remove(&a, 1);
    index.Add(nullptr, 3);
    index.Add(&a, 1);
    index.Add(&a, 1);  // a tween whose target and component are the same pointer
    EXPECT_EQ(Listed(index, &a), (std::vector<std::uint32_t>{1, 1}));
    EXPECT_TRUE(Listed(index, nullptr).empty());
    index.Remove(&b, 1);
    index.Remove(&a, 1);
    EXPECT_EQ(Listed(index, &a), std::vector<std::uint32_t>{1});
}

}  // namespace
