#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Which tweens name a target (engine-internal): an open-addressed table of (target, tween id) pairs,
// so killing or forgetting the tweens of one node costs only its own tweens. A tween is listed once
// per pointer it matches (target, component). Sized with Reserve; adding past that grows the table.
class TargetIndex {
public:
    // Room for `pairs` pairs without growing.
    void Reserve(std::size_t pairs);
    void Add(const void* target, std::uint32_t id);
    // Removes one listing of `id` under `target`; nothing when absent.
    void Remove(const void* target, std::uint32_t id);

    // Every id listed under `target`, in no particular order. `visit` must not change the index.
    template <class F>
    void ForEach(const void* target, F&& visit) const {
        if (target == nullptr || table.empty()) return;
        for (std::size_t i = Home(target);; i = (i + 1) & mask) {
            const Pair& pair = table[i];
            if (pair.target == nullptr) return;
            if (pair.target == target) visit(pair.id);
        }
    }

private:
    struct Pair {
        const void* target = nullptr;  // null: empty
        std::uint32_t id = 0;
    };

    std::size_t Home(const void* target) const;
    void Rehash(std::size_t tableSize);

    std::vector<Pair> table;  // a power of two long, at most half full
    std::size_t mask = 0;
    std::size_t used = 0;
};

}  // namespace engine
