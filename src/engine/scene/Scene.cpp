/*
 * Carries components from creation to deletion and fixes the order of work within a frame. A new
 * component enters through Adopt, at once or when the outermost Instantiate ends, then goes
 * through Wake, Enable, a queued Start and the per-frame calls. Destroy only queues; the end of
 * Step does the removal, where Disable and Forget take the component out of the scene's lists
 * before its node frees it. Callbacks can re-enter these methods, so awoken, live and started
 * change before the matching callback runs.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

Scene::Scene()
    : routines(clock),
      tweens(std::make_unique<TweenEngine>(clock)),
      root(std::make_unique<Node>(*this, "Root")) {}

// Done in the body, while the members still exist: the component lists are declared after root, so
// they would be gone by the time root's own destruction reached the nodes.
Scene::~Scene() {
    DestroyAll();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    Node* owner = parent != nullptr ? parent : root.get();
    auto node = std::make_unique<Node>(*this, std::move(name));
    node->parent = owner;
    // A fresh node has activeSelf true, so the parent's state alone decides.
    node->activeInHierarchy = owner->activeInHierarchy;
    Node& ref = *node;
    owner->children.push_back(std::move(node));
    return ref;
}

Node& Scene::Instantiate(const Template& build, Node* parent, std::string name) {
    Node& node = CreateNode(std::move(name), parent);
    ++buildDepth;
    if (build) build(node);
    --buildDepth;
    // A nested Instantiate leaves its components in `building` for the outermost one, so parts of
    // one template wake together.
    if (buildDepth == 0) {
        std::vector<Component*> made;
        // Emptied before waking, because an Awake may itself call Instantiate and fill `building`
        // again.
        made.swap(building);
        Activate(made);
    }
    return node;
}

void Scene::Adopt(Component& component) {
    if (buildDepth > 0) {
        building.push_back(&component);
        return;
    }
    if (component.node->ActiveInHierarchy()) {
        Wake(component);
        // Awake may have switched the node or the component off, hence the second look.
        if (component.enabled && component.node->ActiveInHierarchy()) Enable(component);
    }
}

void Scene::Activate(const std::vector<Component*>& changed) {
    if (buildDepth > 0) return;  // the Instantiate in progress wakes everything when it ends
    // All wake first, then all enable, as the objects of one scene or template are created together.
    for (Component* c : changed) {
        if (!c->destroyed && !c->awoken && c->node->ActiveInHierarchy()) Wake(*c);
    }
    for (Component* c : changed) {
        if (c->destroyed || !c->awoken) continue;
        if (c->node->ActiveInHierarchy() && c->enabled) {
            Enable(*c);
        } else {
            // The list also serves deactivation; Enable and Disable return early when the
            // component is already in the wanted state.
            Disable(*c);
        }
    }
}

// Nested calls each get their own list by depth, so ReturnActivationList must be called once per
// take, innermost first.
std::vector<Component*>& Scene::TakeActivationList() {
    if (activationDepth == activationLists.size()) activationLists.emplace_back();
    std::vector<Component*>& list = activationLists[activationDepth++];
    list.clear();
    return list;
}

void Scene::Wake(Component& c) {
    if (c.awoken) return;
    c.awoken = true;
    c.wakeOrder = ++wakeCount;
    // Recorded before Awake, so components woken from inside it come later in wake order.
    c.sceneIndex = components.size();
    components.push_back(&c);
    c.Awake();
}

void Scene::Enable(Component& c) {
    if (c.live || c.destroyed) return;
    c.live = true;
    if (c.hasUpdate && !c.updateIdle) updates.Add(c, c.wakeOrder);
    if (c.hasLateUpdate) lateUpdates.Add(c, c.wakeOrder);
    // Start runs once in a lifetime; startQueued prevents a second entry when a component is
    // switched off and on before its Start.
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        startQueue.push_back(&c);
    }
    // Called last, so that an OnEnable that disables the component finds its registrations
    // complete and can undo them.
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    if (!c.live) return;
    c.live = false;
    updates.Remove(c, c.wakeOrder);
    lateUpdates.Remove(c, c.wakeOrder);
    routines.StopAll(&c);
    c.OnDisable();
}

void Scene::Destroy(Node& node) {
    if (node.markedForDestroy || &node == root.get()) return;
    node.markedForDestroy = true;
    nodesToDestroy.push_back(&node);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed) return;
    // Components have no queued mark as nodes do, so duplicates are found by searching the queue.
    if (std::find(componentsToDestroy.begin(), componentsToDestroy.end(), &component) !=
        componentsToDestroy.end())
        return;
    componentsToDestroy.push_back(&component);
}

void Scene::Forget(Component& c) {
    c.destroyed = true;
    routines.StopAll(&c);
    tweens->ForgetTarget(&c);
    if (c.awoken && c.sceneIndex < components.size() && components[c.sceneIndex] == &c) {
        // With compactWrite at 10 and compactRead at 20, a gap at 30 is met by the current pass,
        // while one at 5 is noted for the next.
        components[c.sceneIndex] = nullptr;
        // A gap ahead of a pass under way is closed by that pass.
        if (!compacting || c.sceneIndex < compactWrite) firstGap = std::min(firstGap, c.sceneIndex);
    }
    startQueue.erase(std::remove(startQueue.begin(), startQueue.end(), &c), startQueue.end());
    // Nulled rather than erased, because Step may be walking this list by index.
    std::replace(starting.begin(), starting.end(), &c, static_cast<Component*>(nullptr));
    componentsToDestroy.erase(std::remove(componentsToDestroy.begin(), componentsToDestroy.end(), &c),
                              componentsToDestroy.end());
}

void Scene::DestroyComponentNow(Component& c) {
    ++hierarchyVersion;
    Disable(c);
    if (c.awoken) c.OnDestroy();
    // Must precede the erase below, which deletes the component and leaves `c` dangling.
    Forget(c);
    auto& list = c.node->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Scene::DestroyNow(Node& node) {
    ++hierarchyVersion;
    std::vector<Node*> subtree{&node};
    // The list grows while it is walked, so it goes by index; parents come before their children.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (const auto& child : subtree[i]->children)
            subtree.push_back(child.get());
    }
    for (Node* n : subtree) {
        n->markedForDestroy = true;
        // If a parent and its child are both queued, destroying the parent removes both entries,
        // so RunDestroys never reaches the freed child.
        nodesToDestroy.erase(std::remove(nodesToDestroy.begin(), nodesToDestroy.end(), n),
                             nodesToDestroy.end());
    }
    // Separate passes: the whole subtree is disabled before the first OnDestroy, and nothing is
    // freed until the end, so an OnDestroy can still reach its neighbours.
    for (Node* n : subtree) {
        for (const auto& c : n->components)
            Disable(*c);
    }
    for (Node* n : subtree) {
        for (const auto& c : n->components) {
            if (c->awoken && !c->destroyed) c->OnDestroy();
        }
    }
    for (Node* n : subtree) {
        for (const auto& c : n->components)
            Forget(*c);
        tweens->ForgetTarget(n);
    }
    // The returned owner is discarded, which deletes the node and what is below it.
    if (node.parent != nullptr) node.parent->DetachChild(node);
}

void Scene::RunDestroys() {
    // Each call removes its own entry from the queue, which ends the loop; whatever an OnDestroy
    // queues is handled here too.
    while (!nodesToDestroy.empty() || !componentsToDestroy.empty()) {
        if (!nodesToDestroy.empty()) {
            DestroyNow(*nodesToDestroy.front());
        } else {
            DestroyComponentNow(*componentsToDestroy.front());
        }
    }
}

void Scene::DestroyAll() {
    if (!root) return;
    while (!root->children.empty())
        DestroyNow(*root->children.back());
    RunDestroys();
    // A pass under way leaves the gaps behind it to the next pass.
    while (compacting || firstGap != kNoGap)
        CompactComponents(kNoGap);
}

// For [A, null, B, null, C] the pass starts with read and write at 1, moves B to 1 and C to 2,
// then cuts the list to 3.
void Scene::CompactComponents(std::size_t budget) {
    updates.Compact();
    lateUpdates.Compact();
    if (!compacting) {
        if (firstGap == kNoGap) return;
        compacting = true;
        compactRead = compactWrite = firstGap;
        firstGap = kNoGap;
    }
    // Compared by subtraction, since adding kNoGap to compactRead would overflow.
    const std::size_t end = budget >= components.size() - compactRead ? components.size() : compactRead + budget;
    for (; compactRead < end; ++compactRead) {
        Component* c = components[compactRead];
        if (c == nullptr) continue;
        if (compactRead != compactWrite) {
            // Clearing the old place keeps a walk between two partial passes from meeting the
            // component twice; sceneIndex must follow the move for Forget to find it.
            components[compactRead] = nullptr;
            c->sceneIndex = compactWrite;
            components[compactWrite] = c;
        }
        ++compactWrite;
    }
    // Components woken since the last call lengthen the list, so the pass ends at its current
    // size.
    if (compactRead < components.size()) return;
    components.resize(compactWrite);
    compacting = false;
}

void Scene::RunSystems(FramePhase phase, float dt) {
    for (FrameSystem* system : systems[static_cast<std::size_t>(phase)])
        system->Step(dt);
}

void Scene::Step(float dt, float realDt) {
    clock.Advance(dt, realDt < 0.0f ? dt : realDt);
    const float delta = clock.DeltaTime();

    RunSystems(FramePhase::Input, delta);
    RunSystems(FramePhase::Triggers, delta);

    if (!startQueue.empty()) {
        // Components enabled during these Starts queue up for the next frame.
        starting.swap(startQueue);
        for (std::size_t i = 0; i < starting.size(); ++i) {
            Component* c = starting[i];
            if (c == nullptr) continue;
            // Cleared even when the component is not live, so that enabling it later queues its
            // Start again.
            c->startQueued = false;
            if (c->started || !c->live) continue;
            c->started = true;
            c->Start();
        }
        starting.clear();
    }

    // Components that join during this loop are called in it when they come after the running one.
    updates.Run([](Component& c) {
        // A component enabled after the Start phase waits here until its Start has run in a later
        // frame.
        if (c.live && c.started) c.Update();
    });

    RunSystems(FramePhase::Simulation, delta);
    routines.ResumeReady();
    tweens->Update(delta, clock.UnscaledDeltaTime());

    lateUpdates.Run([](Component& c) {
        if (c.live && c.started) c.LateUpdate();
    });

    RunDestroys();
    CompactComponents(kCompactStride);
}

void Scene::ApplicationPause(bool paused) {
    // By index with the size read anew, as a callback may wake components and make the vector
    // reallocate.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i] != nullptr && components[i]->live) components[i]->OnApplicationPause(paused);
    }
}

void Scene::ApplicationQuit() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i] != nullptr && components[i]->live) components[i]->OnApplicationQuit();
    }
}

// Systems of a phase run in the order added. The scene keeps a plain pointer, so a system must be
// removed before it dies, and not from a Step of the same phase, whose list is then being
// iterated.
void Scene::AddSystem(FramePhase phase, FrameSystem& system) {
    systems[static_cast<std::size_t>(phase)].push_back(&system);
}

void Scene::RemoveSystem(FrameSystem& system) {
    for (auto& list : systems)
        list.erase(std::remove(list.begin(), list.end(), &system), list.end());
}

}  // namespace engine
