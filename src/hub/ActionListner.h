#pragma once

#include "engine/events/Hook.h"

// One multicast callback without arguments; the presence reporter of a floor zone has three.
class ActionListner {
public:
    template <class T>
    void AddListner(T* target, void (T::*method)()) {
        onAction.Add(target, method);
    }
    // Removes the last equal subscription; nothing when there is none.
    template <class T>
    void Remove(T* target, void (T::*method)()) {
        onAction.Remove(target, method);
    }
    void RemoveAll() { onAction.Clear(); }
    void Invoke() const { onAction.Raise(); }
    bool HasListners() const { return onAction.HasSubscribers(); }

private:
    engine::Hook<> onAction;
};
