#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class Node;
class Scene;

// Behaviour attached to a node. The scene calls the virtual steps at fixed moments:
// Awake once when the node is first active, OnEnable/OnDisable as it becomes live or not, Start
// before its first frame, Update every frame, LateUpdate after all updates, OnDestroy at the end.
// Overriding Update or LateUpdate is what puts a component on the scene's per-frame lists; the
// others cost nothing per frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node; }
    // Kept here, beside the node pointer: most frame calls ask for the clock, and the node's own
    // copy lies in a line of it that a frame seldom reads otherwise.
    Scene& GetScene() const { return *scene; }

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

    // Whether this component is a T (or derives from one), answered from a per-class table
    // rather than a dynamic_cast once each pair of classes has been seen.
    template <class T>
    bool Is() const {
        if constexpr (std::is_base_of_v<T, Component>) {
            return true;  // every component is one
        } else {
            const std::uint32_t wanted = TypeId<T>();
            if (wanted == typeId) return true;
            const int known = KnownKinship(typeId, wanted);
            if (known >= 0) return known == 1;
            const bool is = dynamic_cast<const T*>(this) != nullptr;
            RememberKinship(typeId, wanted, is);
            return is;
        }
    }

    // A small number for each component class, handed out on first use.
    template <class T>
    static std::uint32_t TypeId() {
        static const std::uint32_t id = NextTypeId();
        return id;
    }

protected:
    // A component with nothing to do may leave the Update list until it has work again; before it
    // is live this only records the wish, which enabling then honours.
    void SetUpdateIdle(bool idle);

private:
    friend class Node;
    friend class Scene;

    static std::uint32_t NextTypeId();
    // 1: the first class is the second or derives from it, 0: it does not, -1: not asked yet.
    static int KnownKinship(std::uint32_t type, std::uint32_t wanted);
    static void RememberKinship(std::uint32_t type, std::uint32_t wanted, bool is);

    Node* node = nullptr;
    Scene* scene = nullptr;
    std::uint64_t wakeOrder = 0;   // its place in the frame calls
    std::size_t sceneIndex = 0;    // its place in the scene's list of woken components
    std::uint32_t typeId = 0;     // of the class it was made as
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool updateIdle = false;
    bool enabled = true;
    bool awoken = false;
    bool live = false;
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;
};

}  // namespace engine
