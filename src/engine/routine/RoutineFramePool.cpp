#include "engine/routine/RoutineFramePool.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {
namespace {

struct FreeFrame {
    FreeFrame* next;
};

struct SizeClass {
    FreeFrame* free = nullptr;
    std::size_t live = 0;
};

// A class that runs dry grows by as many frames as it has out, so that a game reaching a new peak
// of routines at once allocates a few times, not once per extra routine.
constexpr std::size_t kFirstChunk = 8;

// Never destroyed: a routine ended during shutdown still finds its class, and the kept frames stay
// reachable until the process ends.
std::array<SizeClass, RoutineFramePool::kClasses> classes{};

std::size_t ClassOf(std::size_t size) {
    return (size + RoutineFramePool::kGranule - 1) / RoutineFramePool::kGranule - 1;
}

void Grow(SizeClass& sizeClass, std::size_t frameSize) {
    const std::size_t count = std::max(kFirstChunk, sizeClass.live);
    auto* chunk = static_cast<unsigned char*>(::operator new(count* frameSize));
    for (std::size_t i = count; i-- > 0;)
        sizeClass.free = ::new (chunk + i * frameSize) FreeFrame{sizeClass.free};
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t index = ClassOf(size);
    if (size == 0 || index >= kClasses) return ::operator new(size);
    SizeClass& sizeClass = classes[index];
    if (sizeClass.free == nullptr) Grow(sizeClass, (index + 1) * kGranule);
    FreeFrame* frame = sizeClass.free;
    sizeClass.free = frame->next;
    ++sizeClass.live;
    return frame;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t index = ClassOf(size);
    if (size == 0 || index >= kClasses) {
        ::operator delete(frame);
        return;
    }
    SizeClass& sizeClass = classes[index];
    --sizeClass.live;
    sizeClass.free = ::new (frame) FreeFrame{sizeClass.free};
}

}  // namespace engine
