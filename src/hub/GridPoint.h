#pragma once

namespace engine {
class Node;
}

// One authored floor spot of a placement grid.
class GridPoint {
public:
    bool IsBusy = false;
    engine::Node* PointTransform = nullptr;

    GridPoint() = default;
    explicit GridPoint(engine::Node& point, bool busy = false) : IsBusy(busy), PointTransform(&point) {}

    void SetBusy(bool busy) { IsBusy = busy; }
};
