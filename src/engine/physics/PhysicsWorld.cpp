#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <glm/vector_relational.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeTests.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

std::uint64_t PairKey(int a, int b) {
    const auto low = static_cast<std::uint64_t>(std::min(a, b));
    const auto high = static_cast<std::uint64_t>(std::max(a, b));
    return low << 32 | high;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(owner) {
    candidates.reserve(256);
    Worlds().push_back(this);
    scene.AddSystem(FramePhase::Triggers, *this);
}

PhysicsWorld::~PhysicsWorld() {
    scene.RemoveSystem(*this);
    auto& worlds = Worlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    for (Collider* c : slots) {
        if (c == nullptr) continue;
        c->GetNode().RemoveMoveWatcher(*c);
        c->world = nullptr;
        c->slot = -1;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (PhysicsWorld* w : Worlds()) {
        if (&w->scene == &scene) return w;
    }
    return nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world == this) return;
    int slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = &collider;
    } else {
        slot = static_cast<int>(slots.size());
        slots.push_back(&collider);
    }
    if (proxies.size() < slots.size()) {
        proxies.resize(slots.size());
        movedFlags.resize(slots.size(), 0);
    }
    proxies[slot] = Proxy{};
    collider.world = this;
    collider.slot = slot;
    ++liveCount;
    collider.GetNode().AddMoveWatcher(collider);
    NoteMoved(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world != this) return;
    collider.GetNode().RemoveMoveWatcher(collider);
    slots[collider.slot] = nullptr;
    // The slot is reused only after the next step has dropped its old pairs, so a new collider in it
    // never inherits an overlap.
    emptiedSlots.push_back(collider.slot);
    collider.world = nullptr;
    collider.slot = -1;
    --liveCount;
}

void PhysicsWorld::ForgetEmptySlots() {
    if (emptiedSlots.empty()) return;
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [this](std::uint64_t key) {
                                   return slots[key >> 32] == nullptr || slots[key & 0xffffffffu] == nullptr;
                               }),
                pairs.end());
    freeSlots.insert(freeSlots.end(), emptiedSlots.begin(), emptiedSlots.end());
    emptiedSlots.clear();
}

void PhysicsWorld::Step(float) {
    ForgetEmptySlots();
    FindPairs();
    // Every shape is up to date now: from here on a node that moves says so.
    for (const int slot : movedSinceStep)
        movedFlags[slot] = 0;
    movedSinceStep.clear();
    solidsGridded = false;

    entered.clear();
    std::set_difference(nextPairs.begin(), nextPairs.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(entered));
    pairs.swap(nextPairs);

    // Handlers may enable, disable or destroy colliders; each delivery checks that both still stand.
    for (std::uint64_t key : entered)
        Deliver(static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu));
}

const PhysicsWorld::Proxy& PhysicsWorld::Refresh(int slot) {
    Proxy& p = proxies[slot];
    const Collider& c = *slots[slot];
    const Node& node = c.GetNode();
    const std::uint64_t version = node.TransformVersion();
    const glm::vec4 size = c.ShapeSize();
    if (!p.made || version != p.madeVersion || size != p.madeSize || c.center != p.madeCenter) {
        p.shape = c.GetWorldShape();
        ShapeTests::Bounds(p.shape, p.min, p.max);
        p.gridded = TriggerGrid::Cells(p.min, p.max, p.cells);
        p.madeVersion = version;
        p.madeSize = size;
        p.madeCenter = c.center;
        p.node = &node;
        p.made = true;
    }
    p.trigger = c.isTrigger;
    return p;
}

void PhysicsWorld::FindPairs() {
    liveSlots.clear();
    triggerSlots.clear();
    wideTriggers.clear();
    grid.Clear();
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        if (slots[slot] == nullptr) continue;
        const Proxy& p = Refresh(slot);
        liveSlots.push_back(slot);
        if (!p.trigger) continue;
        triggerSlots.push_back(slot);
        if (p.gridded && p.cells.Count() <= TriggerGrid::kMaxCells) {
            grid.Insert(slot, p.cells);
        } else {
            wideTriggers.push_back(slot);
        }
    }
    grid.Build();

    nextPairs.clear();
    const auto triggerCount = static_cast<std::int64_t>(triggerSlots.size());
    for (const int slot : liveSlots) {
        const Proxy& a = proxies[slot];
        const TriggerGrid::CellRange& cells = a.cells;
        if (!a.gridded || cells.Count() > std::min(TriggerGrid::kMaxCells, triggerCount)) {
            for (const int other : triggerSlots)
                PairWith(slot, other);
            continue;
        }
        for (int z = cells.z0; z <= cells.z1; ++z) {
            for (int x = cells.x0; x <= cells.x1; ++x) {
                grid.ForEachInCell(x, z, [&](int other) {
                    // A pair sharing several cells is looked at only in the cell of its overlap's corner.
                    const TriggerGrid::CellRange& b = proxies[other].cells;
                    if (std::max(cells.x0, b.x0) != x || std::max(cells.z0, b.z0) != z) return;
                    PairWith(slot, other);
                });
            }
        }
        for (const int other : wideTriggers)
            PairWith(slot, other);
    }
    std::sort(nextPairs.begin(), nextPairs.end());
}

void PhysicsWorld::PairWith(int slot, int triggerSlot) {
    // Two triggers find each other twice: the lower slot keeps the pair.
    if (slot == triggerSlot || (proxies[slot].trigger && slot > triggerSlot)) return;
    const Proxy& a = proxies[slot];
    const Proxy& b = proxies[triggerSlot];
    const bool boundsMeet = a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
                            b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
    if (!boundsMeet || a.node == b.node) return;  // shapes of one node are one body
    // The exact test takes the shape further left (then the lower slot) first, whichever found the pair.
    const bool aFirst = a.min.x < b.min.x || (a.min.x == b.min.x && slot < triggerSlot);
    if (!(aFirst ? ShapeTests::Overlap(a.shape, b.shape) : ShapeTests::Overlap(b.shape, a.shape))) return;
    nextPairs.push_back(PairKey(slot, triggerSlot));
}

void PhysicsWorld::NoteMoved(int slot) {
    if (movedFlags[slot] != 0) return;
    movedFlags[slot] = 1;
    movedSinceStep.push_back(slot);
}

// From the bounds the last step made, the first time a query needs them.
void PhysicsWorld::GridSolids() {
    solidGrid.Clear();
    wideSolids.clear();
    for (const int slot : liveSlots) {
        const Proxy& p = proxies[slot];
        if (p.trigger) continue;
        if (p.gridded && p.cells.Count() <= TriggerGrid::kMaxCells) {
            solidGrid.Insert(slot, p.cells);
        } else {
            wideSolids.push_back(slot);
        }
    }
    solidGrid.Build();
    solidsGridded = true;
}

void PhysicsWorld::FindSolids(const glm::vec3& min, const glm::vec3& max, const Node& except,
                              std::vector<WorldShape>& found) {
    found.clear();
    const auto test = [&](int slot) {
        const Collider* c = slots[slot];
        if (c == nullptr || c->isTrigger || &c->GetNode() == &except) return;
        const Proxy& p = Refresh(slot);
        if (glm::any(glm::lessThan(p.max, min)) || glm::any(glm::greaterThan(p.min, max))) return;
        found.push_back(p.shape);
    };
    // Gridding costs a pass over every collider once a step; a scan per query is cheaper below this.
    constexpr int kGridFrom = 512;
    TriggerGrid::CellRange box;
    if (liveCount < kGridFrom || !TriggerGrid::Cells(min, max, box) || box.Count() > TriggerGrid::kMaxCells) {
        for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot)
            test(slot);
        return;
    }
    if (!solidsGridded) GridSolids();
    candidates.clear();
    for (int z = box.z0; z <= box.z1; ++z) {
        for (int x = box.x0; x <= box.x1; ++x)
            solidGrid.ForEachInCell(x, z, [&](int slot) { candidates.push_back(slot); });
    }
    candidates.insert(candidates.end(), wideSolids.begin(), wideSolids.end());
    candidates.insert(candidates.end(), movedSinceStep.begin(), movedSinceStep.end());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const int slot : candidates)
        test(slot);
}

void PhysicsWorld::Deliver(int first, int second) {
    Collider* a = slots[first];
    Collider* b = slots[second];
    if (a == nullptr || b == nullptr) return;
    const auto stillThere = [&] { return slots[first] == a && slots[second] == b; };
    const auto deliverTo = [&](Collider& receiver, Collider& other) {
        const Node& node = receiver.GetNode();
        // By index: a handler may add components to its node.
        for (std::size_t i = 0; i < node.Components().size() && stillThere(); ++i) {
            Component& c = *node.Components()[i];
            if (c.IsActiveAndEnabled()) c.OnTriggerEnter(other);
        }
    };
    deliverTo(*a, *b);
    deliverTo(*b, *a);
}

}  // namespace engine
