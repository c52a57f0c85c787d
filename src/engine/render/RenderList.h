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
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
