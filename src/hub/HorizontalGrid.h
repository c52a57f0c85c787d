#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "hub/GridPoint.h"

// A fixed set of floor spots from which a random free one is drawn. Points are held by pointer so
// that a caller's point stays the same spot while the list order is reshuffled.
class HorizontalGrid : public engine::Component {
public:
    std::vector<std::unique_ptr<GridPoint>> gridPoints;

    int Size() const { return static_cast<int>(gridPoints.size()); }
    int Count() const;
    // Reshuffles the list and returns its first free point, or null when every point is busy.
    // The point is not marked: the caller does that.
    GridPoint* GetFreePoint();
};
