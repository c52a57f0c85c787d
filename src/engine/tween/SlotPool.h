#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Pooled slots in fixed-size chunks (engine-internal): a slot never moves once made, so callbacks may
// grow the pool while a slot is in use, and indexing is a shift and a mask.
template <class T>
class SlotPool {
public:
    std::uint32_t Size() const { return size; }

    T& operator[](std::uint32_t index) { return chunks[index >> kChunkBits][index & kChunkMask]; }
    const T& operator[](std::uint32_t index) const { return chunks[index >> kChunkBits][index & kChunkMask]; }

    // Adds slots up to `count`; never removes any.
    void Grow(std::uint32_t count) {
        while (static_cast<std::uint32_t>(chunks.size()) << kChunkBits < count)
            chunks.push_back(std::make_unique<T[]>(kChunkSize));
        if (count > size) size = count;
    }

private:
    static constexpr std::uint32_t kChunkBits = 6;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

    std::vector<std::unique_ptr<T[]>> chunks;
    std::uint32_t size = 0;
};

}  // namespace engine
