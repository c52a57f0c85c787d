#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "resources/StackNotify.h"

// The amounts collected in quick succession, one record per resource type in order of first arrival.
// A type is complete once nothing more of it has come for 0.3 s.
class ResourcesStackNotify {
public:
    static constexpr double kCompletedSeconds = 0.3;

    ResourcesStackNotify();

    // After every addition.
    engine::Hook<> AddedNotifyAction;
    // When the last record has been removed.
    engine::Hook<> CompletedNotifyAction;

    const std::vector<StackNotify>& StackNotifies() const { return stackNotifies; }

    // `now`: the game time of the addition.
    void AddNotify(ResourceType type, int count, double now);
    void RemoveNotify(ResourceType type);
    // The first record whose latest addition is 0.3 s old at `now`; null when none is.
    const StackNotify* GetCompletedNotify(double now) const;
    // What is gathered of the type (0 when nothing is).
    int GetCount(ResourceType type) const;

private:
    std::vector<StackNotify> stackNotifies;
};
