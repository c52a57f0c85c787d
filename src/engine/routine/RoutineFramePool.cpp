/*
 * Recycles coroutine frames through per-thread free lists, one per size class, and turns to the
 * global heap when a list is empty or the frame is too big.
 */
#include "engine/routine/RoutineFramePool.h"

#include <new>

namespace engine {

RoutineFramePool::Lists::~Lists() {
    for (FreeFrame*& head : heads) {
        while (head != nullptr) {
            FreeFrame* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

RoutineFramePool::Lists& RoutineFramePool::ThisThread() {
    thread_local Lists lists;
    return lists;
}

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t kind = ClassOf(size);
    if (kind >= kClasses) return ::operator new(size);
    FreeFrame*& head = ThisThread().heads[kind];
    // Rounded up to the full class size so that a later frame of the class fits: 65 bytes is class
    // 1 and takes 128.
    if (head == nullptr) return ::operator new((kind + 1) * kGranule);
    FreeFrame* frame = head;
    head = frame->next;
    return frame;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t kind = ClassOf(size);
    if (kind >= kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeFrame*& head = ThisThread().heads[kind];
    // The freed block itself holds the link, so the list needs no memory of its own.
    head = new (frame) FreeFrame{head};
}

}  // namespace engine
