#pragma once

#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class Node;
class Scene;

// Behaviour attached to a node. The scene calls the virtual steps at fixed moments:
// Awake once when the node is first active, OnEnable/OnDisable as it becomes live or not, Start
// before its first frame, Update every frame, LateUpdate after all updates, OnDestroy at the end.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node; }
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an active node, and woken: the component receives frame calls.
    bool IsActiveAndEnabled() const { return live; }

    // Routines run on this component and stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class Scene;

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool live = false;
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;
};

}  // namespace engine
