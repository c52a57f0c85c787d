/*
 * Applies a component's state changes and answers class questions from a table that grows on
 * demand. The setters store their flag first and tell the scene only if the component's state
 * calls for it. Routines go to the scene's scheduler with the component as owner, the key
 * StopAllRoutines stops them by.
 */
#include "engine/scene/Component.h"

#include <atomic>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// kinship[type][wanted], grown as classes are met; a few dozen classes make it a few kilobytes.
std::vector<std::vector<std::int8_t>>& Kinship() {
    static std::vector<std::vector<std::int8_t>> table;
    return table;
}

}  // namespace

std::uint32_t Component::NextTypeId() {
    static std::atomic<std::uint32_t> next{0};
    return ++next;  // 0 stays free for "not set"
}

int Component::KnownKinship(std::uint32_t type, std::uint32_t wanted) {
    const auto& table = Kinship();
    if (type >= table.size() || wanted >= table[type].size()) return -1;
    return table[type][wanted];
}

void Component::RememberKinship(std::uint32_t type, std::uint32_t wanted, bool is) {
    auto& table = Kinship();
    if (type >= table.size()) table.resize(type + 1);
    auto& row = table[type];
    // New cells hold -1, so skipped pairs still read as not asked: wanted 5 on an empty row adds
    // six cells, and only the last is answered below.
    if (wanted >= row.size()) row.resize(wanted + 1, -1);
    row[wanted] = is ? 1 : 0;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!awoken || destroyed) return;
    if (value && node->ActiveInHierarchy()) {
        scene->Enable(*this);
    } else if (!value) {
        scene->Disable(*this);
    }
}

void Component::SetUpdateIdle(bool idle) {
    if (updateIdle == idle) return;
    updateIdle = idle;
    if (!live || !hasUpdate) return;
    if (idle) {
        // Leaving and rejoining use the same wakeOrder, so the component keeps its turn among the
        // updates.
        scene->updates.Remove(*this, wakeOrder);
    } else {
        scene->updates.Add(*this, wakeOrder);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!live) return {};  // an inactive component cannot run routines
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (!handle) return;
    GetScene().Routines().Stop(handle);
    // Emptied so that a second call with this handle returns at the check above.
    handle = {};
}

void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

}  // namespace engine
