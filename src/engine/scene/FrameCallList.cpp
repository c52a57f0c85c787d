/*
 * Holds the components of one frame call in a vector sorted by wake order, which may change while
 * Run walks it. Remove leaves a null gap instead of erasing, so positions hold during a run, and
 * Compact closes the gaps afterwards.
 */
#include "engine/scene/FrameCallList.h"

#include <algorithm>

namespace engine {

std::vector<FrameCallList::Entry>::iterator FrameCallList::Find(std::uint64_t wakeOrder) {
    return std::lower_bound(entries.begin(), entries.end(), wakeOrder,
                            [](const Entry& entry, std::uint64_t order) { return entry.wakeOrder < order; });
}

void FrameCallList::Add(Component& component, std::uint64_t wakeOrder) {
    auto it = Find(wakeOrder);
    if (it != entries.end() && it->wakeOrder == wakeOrder) {
        it->component = &component;  // back in its old place
        return;
    }
    // Taken now because the insert invalidates the iterator. With the cursor at 2, joining at 1
    // moves the running component to 3; if the cursor stayed, it would be called twice.
    const auto index = static_cast<std::size_t>(it - entries.begin());
    entries.insert(it, {wakeOrder, &component});
    // Joining before the running call shifts it: keep the cursor on it.
    if (cursor != kIdle && index <= cursor) ++cursor;
}

void FrameCallList::Remove(const Component& component, std::uint64_t wakeOrder) {
    auto it = Find(wakeOrder);
    // Removing a component whose place is already empty does nothing.
    if (it == entries.end() || it->wakeOrder != wakeOrder || it->component != &component) return;
    it->component = nullptr;
    hasGaps = true;
}

void FrameCallList::Compact() {
    if (!hasGaps || cursor != kIdle) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.component == nullptr; }),
                  entries.end());
    hasGaps = false;
}

}  // namespace engine
