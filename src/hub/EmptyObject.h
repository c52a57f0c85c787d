#pragma once

namespace engine {
class Node;
}

// A pooled empty node used as a moving target; active exactly while busy.
class EmptyObject {
public:
    bool IsBusy = false;
    engine::Node* Object = nullptr;
    // What is on its way to this spot (the coins of a flight landing on it): kept here so that the
    // flight's callback stays small enough not to allocate.
    int Carried = 0;

    explicit EmptyObject(engine::Node& node) : Object(&node) {}

    void SetBusy(bool busy);
};
