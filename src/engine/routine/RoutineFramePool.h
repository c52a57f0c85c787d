#pragma once

#include <array>
#include <cstddef>

namespace engine {

// Keeps the memory of ended routines for the next ones of about the same size, so that a routine
// started again and again (a shot's return, a witch's escape) allocates only the first time.
// Frames are grouped in 64-byte classes up to 1 KiB; bigger ones go to the heap every time.
// Each thread has its own pool.
class RoutineFramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 16;

    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    struct Lists {
        std::array<FreeFrame*, kClasses> heads{};
        Lists() = default;
        Lists(const Lists&) = delete;
        Lists& operator=(const Lists&) = delete;
        ~Lists();
    };

    static Lists& ThisThread();
    // The class of a frame of `size` bytes; kClasses or more when it is too big to keep.
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
};

}  // namespace engine
