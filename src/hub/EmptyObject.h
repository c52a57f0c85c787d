#pragma once

namespace engine {
class Node;
}

// A pooled empty node used as a moving target; active exactly while busy.
class EmptyObject {
public:
    bool IsBusy = false;
    engine::Node* Object = nullptr;

    explicit EmptyObject(engine::Node& node) : Object(&node) {}

    void SetBusy(bool busy);
};
