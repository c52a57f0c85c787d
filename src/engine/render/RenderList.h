#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The enabled components of one drawable kind, in the order they were enabled, for the renderer.
// Components add themselves in OnEnable and remove themselves in OnDisable.
template <class T>
class RenderList {
public:
    static void Add(T* item) { items().push_back(item); }
    static void Remove(T* item) {
        auto& list = items();
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }
    static const std::vector<T*>& Items() { return items(); }

private:
    // Room for a busy scene from the start, so that enabling a pooled object in play does not
    // allocate.
    static constexpr std::size_t kInitialRoom = 1024;

    static std::vector<T*>& items() {
        static std::vector<T*> list = [] {
            std::vector<T*> room;
            room.reserve(kInitialRoom);
            return room;
        }();
        return list;
    }
};

}  // namespace engine
