/*
 * Checks when RoutineFramePool hands a freed block out again, by comparing the addresses it
 * returns. Requests are grouped into size classes, and each Free is given the size its Allocate
 * was asked for.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/routine/RoutineFramePool.h"

namespace {

using engine::RoutineFramePool;

TEST(RoutineFramePoolTest, AFreedFrameServesTheNextOfItsSizeClass) {
    struct Case {
        std::size_t freed;
        std::size_t asked;
    };
    const Case cases[] = {{100, 100}, {100, 128}, {65, 80}, {2048, 2000}};
    for (const Case& c : cases) {
        void* first = RoutineFramePool::Allocate(c.freed);
        RoutineFramePool::Free(first, c.freed);
        void* second = RoutineFramePool::Allocate(c.asked);
        EXPECT_EQ(first, second) << c.freed << " then " << c.asked;
        // Both pointers name the same block here, so it is freed once, with the size it was last
        // asked for.
        RoutineFramePool::Free(second, c.asked);
    }
}

TEST(RoutineFramePoolTest, FramesOfOtherClassesAndLiveFramesAreNotShared) {
    void* small = RoutineFramePool::Allocate(64);
    RoutineFramePool::Free(small, 64);
    // 64 and 65 lie on either side of a class boundary, while 65 and 80 share a class in the test
    // above.
    void* larger = RoutineFramePool::Allocate(65);
    EXPECT_NE(small, larger);
    void* again = RoutineFramePool::Allocate(64);  // takes `small` back
    void* another = RoutineFramePool::Allocate(64);
    EXPECT_NE(again, another);
    RoutineFramePool::Free(larger, 65);
    RoutineFramePool::Free(again, 64);
    RoutineFramePool::Free(another, 64);
}

TEST(RoutineFramePoolTest, HugeFramesGoStraightToTheHeap) {
    // Writing the whole size shows the block is big enough; ASan checks the bounds.
    const std::size_t huge = RoutineFramePool::kGranule * RoutineFramePool::kClasses + 1;
    auto* frame = static_cast<unsigned char*>(RoutineFramePool::Allocate(huge));
    for (std::size_t i = 0; i < huge; ++i)
        frame[i] = 1;
    RoutineFramePool::Free(frame, huge);
}

}  // namespace
