#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The live components that take one frame call (Update or LateUpdate), kept in wake order so that
// parked and call-less components cost nothing per frame. Components may join or leave while the
// list runs: those that join after the one being called are called this frame, as are those that
// leave and come back there; the ones before it wait for the next frame.
class FrameCallList {
public:
    void Add(Component& component, std::uint64_t wakeOrder);
    void Remove(const Component& component, std::uint64_t wakeOrder);

    template <class F>
    void Run(F&& call) {
        for (cursor = 0; cursor < entries.size(); ++cursor) {
            if (Component* c = entries[cursor].component) call(*c);
        }
        cursor = kIdle;
    }

    // Drops the places of the components that left; only between runs.
    void Compact();

private:
    struct Entry {
        std::uint64_t wakeOrder = 0;
        Component* component = nullptr;  // null once it left; the place is kept until Compact
    };
    static constexpr std::size_t kIdle = static_cast<std::size_t>(-1);

    std::vector<Entry>::iterator Find(std::uint64_t wakeOrder);

    std::vector<Entry> entries;
    std::size_t cursor = kIdle;
    bool hasGaps = false;
};

}  // namespace engine
