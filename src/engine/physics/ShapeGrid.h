#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A uniform grid over the ground plane (x, z) that files shapes (by id) in the cells their bounds
// cover. It is kept between physics steps: a shape is taken out and filed again only when its cells
// change. Cells live in a hash table of chained entries that are reused once freed, so a steady world
// allocates nothing.
class ShapeGrid {
public:
    static constexpr float kCellSize = 4.0f;
    // A shape covering more cells than this is kept outside the grid.
    static constexpr std::int64_t kMaxCells = 64;

    // The cells a box covers, both ends included.
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        std::int64_t Count() const { return (std::int64_t{x1} - x0 + 1) * (std::int64_t{z1} - z0 + 1); }
        bool operator==(const CellRange&) const = default;
    };

    // False for bounds that are not finite.
    static bool Cells(const glm::vec3& min, const glm::vec3& max, CellRange& range);
    // Monotonic: the cell of the larger of two coordinates is the larger of their cells.
    static int CellOf(float coordinate) {
        // Far beyond any level; keeps cell numbers and their differences inside int.
        constexpr float kLimit = 1 << 28;
        const float scaled = std::clamp(coordinate * (1.0f / kCellSize), -kLimit, kLimit);
        // Rounds down without a library call: the cast cuts towards zero, one too high below zero.
        const int cut = static_cast<int>(scaled);
        return static_cast<float>(cut) > scaled ? cut - 1 : cut;
    }

    // Files `id` in every cell of `range` (at most kMaxCells of them).
    void Insert(int id, const CellRange& range);
    // Takes `id` out of the cells it was filed in with `range`.
    void Remove(int id, const CellRange& range);

    // Every filing in the cells of `range`, as visit(id, x, z): a shape once in each cell it shares.
    template <class F>
    void ForEachIn(const CellRange& range, F&& visit) const {
        if (heads.empty()) return;
        for (int z = range.z0; z <= range.z1; ++z) {
            for (int x = range.x0; x <= range.x1; ++x) {
                const std::uint64_t key = Key(x, z);
                for (int i = heads[Bucket(key)]; i != kNone; i = entries[i].next) {
                    if (entries[i].key == key) visit(entries[i].id, x, z);
                }
            }
        }
    }

private:
    static constexpr int kNone = -1;

    struct Entry {
        std::uint64_t key;
        int id;
        int next;  // in its bucket's chain, or in the free list
    };

    static std::uint64_t Key(int x, int z) {
        return std::uint64_t{static_cast<std::uint32_t>(x)} << 32 | static_cast<std::uint32_t>(z);
    }
    std::size_t Bucket(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & bucketMask;
    }
    // Keeps at least twice as many buckets as filed entries, so most chains hold one cell.
    void Grow();

    std::vector<Entry> entries;
    std::vector<int> heads;  // first entry of each bucket
    std::size_t bucketMask = 0;
    int freeEntry = kNone;
    int filed = 0;
};

}  // namespace engine
