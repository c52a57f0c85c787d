#pragma once

#include <cstddef>

namespace engine {

// Keeps the memory of ended routines for the next ones of a similar size, so that starting a
// routine in a running game allocates nothing once the pool has seen as many as run at once.
// Frames are grouped in size classes that grow in chunks; a frame larger than the biggest class
// goes to the heap.
// Main thread only, as the scheduler is.
class RoutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept
};

}  // namespace engine
