/*
 * Keeps shape ids in a hash table of ground cells, chained by index through one entry array. Cells
 * turns bounds into the range that Insert files, and Remove needs that same range, because the
 * grid holds no record of what a shape covers. Freed entries form a list that Insert uses up
 * before it lengthens the array.
 */
#include "engine/physics/ShapeGrid.h"

#include <bit>
#include <cmath>

namespace engine {

bool ShapeGrid::Cells(const glm::vec3& min, const glm::vec3& max, CellRange& range) {
    if (!std::isfinite(min.x) || !std::isfinite(min.z) || !std::isfinite(max.x) || !std::isfinite(max.z))
        return false;
    range = {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
    return true;
}

void ShapeGrid::Insert(int id, const CellRange& range) {
    filed += static_cast<int>(range.Count());
    // Growing before the loop gives the entries below their final bucket mask, and the first
    // insert gets its buckets here, as 2 > 0.
    if (static_cast<std::size_t>(filed) * 2 > heads.size()) Grow();
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) {
            int i = freeEntry;
            if (i != kNone) {
                freeEntry = entries[i].next;
            } else {
                i = static_cast<int>(entries.size());
                entries.emplace_back();
            }
            const std::uint64_t key = Key(x, z);
            const std::size_t bucket = Bucket(key);
            entries[i] = {key, id, heads[bucket]};
            heads[bucket] = i;
        }
    }
}

void ShapeGrid::Remove(int id, const CellRange& range) {
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) {
            const std::uint64_t key = Key(x, z);
            const std::size_t bucket = Bucket(key);
            // `link` addresses the index that leads to the entry, so a chain's head and its later
            // entries are unlinked alike.
            for (int* link = &heads[bucket]; *link != kNone; link = &entries[*link].next) {
                Entry& e = entries[*link];
                if (e.key != key || e.id != id) continue;
                const int freed = *link;
                *link = e.next;
                e.next = freeEntry;
                freeEntry = freed;
                --filed;
                break;
            }
        }
    }
}

void ShapeGrid::Grow() {
    // A power of two, as Bucket masks with buckets - 1. With 64 buckets, the 33rd filing asks for
    // 132 and gets 256.
    const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(64, static_cast<std::size_t>(filed) * 4));
    // Entries in use are those reachable from the old heads; the free list stays as it is.
    std::vector<int> old(buckets, kNone);
    old.swap(heads);
    bucketMask = buckets - 1;
    for (int head : old) {
        while (head != kNone) {
            Entry& e = entries[head];
            // Read before relinking, which overwrites the way to the rest of the old chain.
            const int next = e.next;
            const std::size_t bucket = Bucket(e.key);
            e.next = heads[bucket];
            heads[bucket] = head;
            head = next;
        }
    }
}

}  // namespace engine
