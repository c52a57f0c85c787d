#include "engine/physics/TriggerGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

bool TriggerGrid::Cells(const glm::vec3& min, const glm::vec3& max, CellRange& range) {
    if (!std::isfinite(min.x) || !std::isfinite(min.z) || !std::isfinite(max.x) || !std::isfinite(max.z))
        return false;
    range = {CellOf(min.x), CellOf(min.z), CellOf(max.x), CellOf(max.z)};
    return true;
}

void TriggerGrid::Clear() {
    entries.clear();
}

void TriggerGrid::Insert(int id, const CellRange& range) {
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x)
            entries.push_back({Key(x, z), id});
    }
}

void TriggerGrid::Build() {
    // Twice as many buckets as entries, so most buckets hold a single cell.
    const std::size_t buckets = std::bit_ceil(std::max<std::size_t>(16, entries.size() * 2));
    bucketMask = buckets - 1;
    bucketStart.assign(buckets + 1, 0);
    for (const Entry& e : entries)
        ++bucketStart[Bucket(e.key) + 1];
    for (std::size_t b = 0; b < buckets; ++b)
        bucketStart[b + 1] += bucketStart[b];
    sorted.resize(entries.size());
    // Scatter with a moving cursor per bucket; the starts are restored afterwards.
    for (const Entry& e : entries)
        sorted[bucketStart[Bucket(e.key)]++] = e;
    for (std::size_t b = buckets; b > 0; --b)
        bucketStart[b] = bucketStart[b - 1];
    bucketStart[0] = 0;
}

}  // namespace engine
