#include "engine/tween/TargetIndex.h"

#include <algorithm>
#include <bit>

namespace engine {

std::size_t TargetIndex::Home(const void* target) const {
    // Fibonacci hashing of the address; the low bits of heap addresses carry little.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
    return static_cast<std::size_t>((bits >> 3) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

void TargetIndex::Reserve(std::size_t pairs) {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, pairs * 2));
    if (wanted > table.size()) Rehash(wanted);
}

void TargetIndex::Rehash(std::size_t tableSize) {
    std::vector<Pair> old(tableSize);
    old.swap(table);
    mask = tableSize - 1;
    used = 0;
    for (const Pair& pair : old) {
        if (pair.target != nullptr) Add(pair.target, pair.id);
    }
}

void TargetIndex::Add(const void* target, std::uint32_t id) {
    if (target == nullptr) return;
    if ((used + 1) * 2 > table.size()) Rehash(std::max<std::size_t>(16, table.size() * 2));
    std::size_t i = Home(target);
    while (table[i].target != nullptr)
        i = (i + 1) & mask;
    table[i] = {target, id};
    ++used;
}

void TargetIndex::Remove(const void* target, std::uint32_t id) {
    if (target == nullptr || table.empty()) return;
    std::size_t hole = Home(target);
    while (table[hole].target != target || table[hole].id != id) {
        if (table[hole].target == nullptr) return;
        hole = (hole + 1) & mask;
    }
    // Backward-shift deletion: pull later pairs of the run into the hole when their home allows it,
    // so lookups still stop only at an empty slot.
    for (std::size_t next = (hole + 1) & mask; table[next].target != nullptr; next = (next + 1) & mask) {
        const std::size_t home = Home(table[next].target);
        const bool homeInGap = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeInGap) continue;
        table[hole] = table[next];
        hole = next;
    }
    table[hole] = {};
    --used;
}

}  // namespace engine
