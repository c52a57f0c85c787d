/*
 * Keeps a process-wide list of live hooks, which constructors join, destructors leave and ClearAll
 * walks.
 */
#include "engine/events/Hook.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<HookBase*>& LiveHooks() {
    // Created on first use, so static hooks can register during start-up in any order.
    static std::vector<HookBase*> hooks;
    return hooks;
}

}  // namespace

HookBase::HookBase() { LiveHooks().push_back(this); }

HookBase::~HookBase() {
    auto& hooks = LiveHooks();
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}

void HookBase::ClearAll() {
    for (HookBase* hook : LiveHooks()) hook->Clear();
}

}  // namespace engine
