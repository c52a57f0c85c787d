#include "engine/routine/RoutineFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

struct FreeFrame {
    FreeFrame* next;
};

// One free list per size class. Never destroyed: a routine ended during shutdown still finds it,
// and the kept frames stay reachable until the process ends.
std::array<FreeFrame*, RoutineFramePool::kClasses> freeLists{};

std::size_t ClassOf(std::size_t size) {
    return (size + RoutineFramePool::kGranule - 1) / RoutineFramePool::kGranule - 1;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (size == 0 || sizeClass >= kClasses) return ::operator new(size);
    if (FreeFrame* frame = freeLists[sizeClass]) {
        freeLists[sizeClass] = frame->next;
        return frame;
    }
    return ::operator new((sizeClass + 1) * kGranule);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (size == 0 || sizeClass >= kClasses) {
        ::operator delete(frame);
        return;
    }
    freeLists[sizeClass] = ::new (frame) FreeFrame{freeLists[sizeClass]};
}

}  // namespace engine
