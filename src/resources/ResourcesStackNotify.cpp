#include "resources/ResourcesStackNotify.h"

#include <algorithm>

namespace {

constexpr std::size_t kResourceTypeCount = 6;
// The delivery check waits exactly 0.3 s after an addition and wakes on the frame that reaches it;
// the tolerance keeps a rounding error in the sum of frame times from missing that frame.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

ResourcesStackNotify::ResourcesStackNotify() {
    // At most one record per type: the list never grows during play.
    stackNotifies.reserve(kResourceTypeCount);
}

void ResourcesStackNotify::AddNotify(ResourceType type, int count, double now) {
    auto it = std::find_if(stackNotifies.begin(), stackNotifies.end(),
                           [type](const StackNotify& notify) { return notify.ResourceType == type; });
    if (it == stackNotifies.end()) it = stackNotifies.insert(stackNotifies.end(), StackNotify{type, 0, 0.0});
    it->Count += count;
    it->FirstTime = now;
    AddedNotifyAction.Raise();
}

void ResourcesStackNotify::RemoveNotify(ResourceType type) {
    std::erase_if(stackNotifies, [type](const StackNotify& notify) { return notify.ResourceType == type; });
    if (stackNotifies.empty()) CompletedNotifyAction.Raise();
}

const StackNotify* ResourcesStackNotify::GetCompletedNotify(double now) const {
    for (const StackNotify& notify : stackNotifies) {
        if (now - notify.FirstTime + kTimeTolerance >= kCompletedSeconds) return &notify;
    }
    return nullptr;
}

int ResourcesStackNotify::GetCount(ResourceType type) const {
    for (const StackNotify& notify : stackNotifies) {
        if (notify.ResourceType == type) return notify.Count;
    }
    return 0;
}
