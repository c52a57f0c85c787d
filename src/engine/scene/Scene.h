#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/FrameCallList.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"

namespace engine {

class Component;
class TweenEngine;

// What an editor calls a prefab: a function that fills a fresh node with children and components.
using Template = std::function<void(Node& root)>;

// An engine service that takes part in the frame at a fixed phase (input, physics, navigation).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(float deltaTime) = 0;
};

enum class FramePhase { Input, Triggers, Simulation, Count };

// Application-wide values the game sets and the host applies.
struct ApplicationSettings {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::string version;
};

// Owns the node tree and runs the frame:
// input → trigger events → Start → Update → simulation → routines → tweens → LateUpdate → destroys.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root; }
    // A new empty node under `parent` (the root when null).
    Node& CreateNode(std::string name, Node* parent = nullptr);
    // Builds a template under `parent` (root when null); then wakes and enables what it made.
    Node& Instantiate(const Template& build, Node* parent = nullptr, std::string name = "");
    // Deferred to the end of the frame.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Destroys everything now (end of a game): OnDisable then OnDestroy for every live component.
    void DestroyAll();

    // Runs one frame of dt seconds of game time (realDt of wall time; defaults to dt).
    void Step(float dt, float realDt = -1.0f);

    void ApplicationPause(bool paused);
    void ApplicationQuit();

    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    Clock& Time() { return clock; }
    Random& Rng() { return random; }
    RoutineScheduler& Routines() { return routines; }
    TweenEngine& Tweens() { return *tweens; }
    ApplicationSettings& Application() { return application; }

    // Changes whenever a node moves to another parent or a component is added or destroyed, so
    // that lookups up and down the tree can be cached until it changes.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion; }

    // Every component that has been woken and not destroyed, in wake order.
    template <class F>
    void ForEachComponent(F&& visit) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (components[i]) visit(*components[i]);
        }
    }

private:
    friend class Node;
    friend class Component;

    // Called by Node when a component is attached.
    void Adopt(Component& component);
    // Wakes (if needed) and enables the given components of now-active nodes.
    void Activate(const std::vector<Component*>& changed);
    // A cleared list for one SetActive and its nested ones (an OnEnable may activate more); lists are
    // kept, so switching pooled objects on and off allocates nothing once warm.
    std::vector<Component*>& TakeActivationList();
    void ReturnActivationList() { --activationDepth; }
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void Forget(Component& component);
    void RunDestroys();
    void DestroyNow(Node& node);
    void DestroyComponentNow(Component& component);
    void RunSystems(FramePhase phase, float dt);
    // Closes the gaps destroyed components left in `components`, at most `budget` places per call,
    // so that the frame that destroys a whole level pays for what it destroyed and not for every
    // component of the scene. Order (wake order) is kept.
    void CompactComponents(std::size_t budget);

    Clock clock;
    Random random;
    RoutineScheduler routines;
    std::unique_ptr<TweenEngine> tweens;
    ApplicationSettings application;
    std::unique_ptr<Node> root;

    std::vector<Component*> components;  // woken, in wake order; null once destroyed
    // The live components that override Update or LateUpdate, in wake order.
    FrameCallList updates;
    FrameCallList lateUpdates;
    std::uint64_t wakeCount = 0;
    // Compaction: the first gap not yet closed (none: kNoGap), and the pass under way, which has
    // moved everything before `compactRead` down to below `compactWrite`.
    static constexpr std::size_t kNoGap = static_cast<std::size_t>(-1);
    static constexpr std::size_t kCompactStride = 1024;
    std::size_t firstGap = kNoGap;
    bool compacting = false;
    std::size_t compactRead = 0;
    std::size_t compactWrite = 0;
    std::uint64_t hierarchyVersion = 0;
    std::vector<Component*> startQueue;
    std::deque<std::vector<Component*>> activationLists;  // deque: lists keep their place as it grows
    std::size_t activationDepth = 0;
    std::vector<Component*> starting;  // the queue being started; kept to reuse its storage
    std::vector<Component*> building;  // made during Instantiate, woken when it ends
    int buildDepth = 0;
    std::vector<Node*> nodesToDestroy;
    std::vector<Component*> componentsToDestroy;
    std::array<std::vector<FrameSystem*>, static_cast<std::size_t>(FramePhase::Count)> systems;
};

}  // namespace engine
