#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

// The enabled components of one drawable kind, in the order they were enabled, for the renderer.
// Components add themselves in OnEnable and remove themselves in OnDisable.
template <class T>
class RenderList {
public:
    static void Add(T* item) { items().push_back(item); }
    static void Remove(T* item) {
        // From the back: what goes away in play (pooled crowds, pickups) was mostly enabled lately,
        // behind the scenery enabled at load.
        auto& list = items();
        auto it = std::find(list.rbegin(), list.rend(), item);
        if (it != list.rend()) list.erase(std::next(it).base());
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
