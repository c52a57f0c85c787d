/*
 * Hands out floor spots at random by shuffling the list and taking the first one that is not busy.
 */
#include "hub/HorizontalGrid.h"

#include "core/DependencyContainer.h"

int HorizontalGrid::Count() const {
    int busy = 0;
    for (const auto& point : gridPoints) {
        if (point->IsBusy) ++busy;
    }
    return busy;
}

GridPoint* HorizontalGrid::GetFreePoint() {
    DependencyContainer::Shuffle(gridPoints);
    for (const auto& point : gridPoints) {
        if (!point->IsBusy) return point.get();
    }
    return nullptr;
}
