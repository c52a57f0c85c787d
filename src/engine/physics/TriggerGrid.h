#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A uniform grid over the ground plane (x, z) that holds the trigger shapes of one physics step, so
// each shape looks only at the triggers in the cells its bounds cover. Rebuilt every step into buffers
// that keep their capacity.
class TriggerGrid {
public:
    static constexpr float kCellSize = 4.0f;
    // A shape covering more cells than this is handled outside the grid (tested against every trigger).
    static constexpr std::int64_t kMaxCells = 64;

    // The cells a box covers, both ends included.
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        std::int64_t Count() const {
            return (std::int64_t{x1} - x0 + 1) * (std::int64_t{z1} - z0 + 1);
        }
    };

    // False for bounds that are not finite.
    static bool Cells(const glm::vec3& min, const glm::vec3& max, CellRange& range);
    // Monotonic: the cell of the larger of two coordinates is the larger of their cells.
    static int CellOf(float coordinate) {
        // Far beyond any level; keeps cell numbers and their differences inside int.
        constexpr float kLimit = 1 << 28;
        return static_cast<int>(std::clamp(std::floor(coordinate * (1.0f / kCellSize)), -kLimit, kLimit));
    }

    void Clear();
    // Adds a shape (its id) to every cell of `range`; build once all are in.
    void Insert(int id, const CellRange& range);
    void Build();

    template <class F>
    void ForEachInCell(int x, int z, F&& visit) const {
        if (bucketStart.empty()) return;
        const std::uint64_t key = Key(x, z);
        const std::size_t bucket = Bucket(key);
        for (std::uint32_t i = bucketStart[bucket]; i < bucketStart[bucket + 1]; ++i) {
            if (sorted[i].key == key) visit(sorted[i].id);
        }
    }

private:
    struct Entry {
        std::uint64_t key;
        int id;
    };

    static std::uint64_t Key(int x, int z) {
        return std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(z);
    }
    std::size_t Bucket(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & bucketMask;
    }

    std::vector<Entry> entries;  // as inserted
    std::vector<Entry> sorted;   // grouped by bucket
    std::vector<std::uint32_t> bucketStart;
    std::size_t bucketMask = 0;
};

}  // namespace engine
