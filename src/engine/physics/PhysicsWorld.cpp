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
int LowSlot(std::uint64_t key) {
    return static_cast<int>(key >> 32);
}
int HighSlot(std::uint64_t key) {
    return static_cast<int>(key & 0xffffffffu);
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
        changedFlags.resize(slots.size(), 0);
    }
    proxies[slot] = Proxy{};
    collider.world = this;
    collider.slot = slot;
    ++liveCount;
    collider.GetNode().AddMoveWatcher(collider);
    NoteChanged(slot);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world != this) return;
    collider.GetNode().RemoveMoveWatcher(collider);
    Unfile(collider.slot);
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
                                   return slots[LowSlot(key)] == nullptr || slots[HighSlot(key)] == nullptr;
                               }),
                pairs.end());
    freeSlots.insert(freeSlots.end(), emptiedSlots.begin(), emptiedSlots.end());
    emptiedSlots.clear();
}

void PhysicsWorld::NoteChanged(int slot) {
    // Again on every change: a query may have made the shape since the first one.
    proxies[slot].stale = true;
    if (changedFlags[slot] != 0) return;
    changedFlags[slot] = 1;
    changedSinceStep.push_back(slot);
}

void PhysicsWorld::Step(float) {
    ForgetEmptySlots();
    if (changedSinceStep.empty()) return;  // every pair stands as it was
    // Every changed shape is made and filed before any is paired, so the grids show where all stand.
    for (const int slot : changedSinceStep) {
        if (slots[slot] != nullptr) Refresh(slot);
    }
    keptPairs.clear();
    droppedPairs.clear();
    for (const std::uint64_t key : pairs) {
        const bool changed = changedFlags[LowSlot(key)] != 0 || changedFlags[HighSlot(key)] != 0;
        (changed ? droppedPairs : keptPairs).push_back(key);
    }
    foundPairs.clear();
    for (const int slot : changedSinceStep) {
        if (slots[slot] != nullptr) FindOverlaps(slot);
    }
    std::sort(foundPairs.begin(), foundPairs.end());
    entered.clear();
    std::set_difference(foundPairs.begin(), foundPairs.end(), droppedPairs.begin(), droppedPairs.end(),
                        std::back_inserter(entered));
    pairs.clear();
    std::merge(keptPairs.begin(), keptPairs.end(), foundPairs.begin(), foundPairs.end(),
               std::back_inserter(pairs));
    // Every shape is up to date now: from here on a collider that changes says so.
    for (const int slot : changedSinceStep)
        changedFlags[slot] = 0;
    changedSinceStep.clear();

    // Handlers may enable, disable or destroy colliders; each delivery checks that both still stand.
    for (std::uint64_t key : entered)
        Deliver(LowSlot(key), HighSlot(key));
}

const PhysicsWorld::Proxy& PhysicsWorld::Refresh(int slot) {
    Proxy& p = proxies[slot];
    if (!p.stale) return p;
    const Collider& c = *slots[slot];
    p.shape = c.GetWorldShape();
    ShapeTests::Bounds(p.shape, p.min, p.max);
    p.node = &c.GetNode();
    p.stale = false;
    // Filed again only when its cells or its kind changed.
    ShapeGrid::CellRange cells;
    const bool gridded = ShapeGrid::Cells(p.min, p.max, cells) && cells.Count() <= ShapeGrid::kMaxCells;
    const Filing filing = gridded ? Filing::Grid : Filing::Wide;
    const bool trigger = c.IsTrigger();
    if (p.filing == filing && p.trigger == trigger && (filing == Filing::Wide || p.cells == cells)) return p;
    Unfile(slot);
    p.trigger = trigger;
    p.filing = filing;
    if (filing == Filing::Grid) {
        p.cells = cells;
        GridOf(trigger).Insert(slot, cells);
    } else {
        WideOf(trigger).push_back(slot);
    }
    return p;
}

void PhysicsWorld::Unfile(int slot) {
    Proxy& p = proxies[slot];
    if (p.filing == Filing::Grid) {
        GridOf(p.trigger).Remove(slot, p.cells);
    } else if (p.filing == Filing::Wide) {
        std::vector<int>& wide = WideOf(p.trigger);
        wide.erase(std::find(wide.begin(), wide.end(), slot));
    }
    p.filing = Filing::None;
}

void PhysicsWorld::FindOverlaps(int slot) {
    const Proxy& a = proxies[slot];
    if (a.filing != Filing::Grid) {
        for (int other = 0; other < static_cast<int>(slots.size()); ++other) {
            if (slots[other] != nullptr) PairWith(slot, other);
        }
        return;
    }
    // A trigger meets every shape; a solid only the triggers.
    const ShapeGrid::CellRange& cells = a.cells;
    const auto search = [&](const ShapeGrid& grid, const std::vector<int>& wide) {
        grid.ForEachIn(cells, [&](int other, int x, int z) {
            // A pair sharing several cells is looked at only in the cell of its overlap's corner.
            const ShapeGrid::CellRange& b = proxies[other].cells;
            if (std::max(cells.x0, b.x0) != x || std::max(cells.z0, b.z0) != z) return;
            PairWith(slot, other);
        });
        for (const int other : wide)
            PairWith(slot, other);
    };
    search(triggerGrid, wideTriggers);
    if (a.trigger) search(solidGrid, wideSolids);
}

void PhysicsWorld::PairWith(int slot, int other) {
    // Two changed shapes find each other twice: the lower slot keeps the pair.
    if (slot == other || (changedFlags[other] != 0 && other < slot)) return;
    const Proxy& a = proxies[slot];
    const Proxy& b = proxies[other];
    if (!a.trigger && !b.trigger) return;
    const bool boundsMeet = a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y &&
                            b.min.y <= a.max.y && a.min.z <= b.max.z && b.min.z <= a.max.z;
    if (!boundsMeet || a.node == b.node) return;  // shapes of one node are one body
    // The exact test takes the shape further left (then the lower slot) first, whichever found the pair.
    const bool aFirst = a.min.x < b.min.x || (a.min.x == b.min.x && slot < other);
    if (!(aFirst ? ShapeTests::Overlap(a.shape, b.shape) : ShapeTests::Overlap(b.shape, a.shape))) return;
    foundPairs.push_back(PairKey(slot, other));
}

void PhysicsWorld::FindSolids(const glm::vec3& min, const glm::vec3& max, const Node& except,
                              std::vector<WorldShape>& found) {
    found.clear();
    const auto test = [&](int slot) {
        const Collider* c = slots[slot];
        if (c == nullptr || &c->GetNode() == &except) return;
        const Proxy& p = Refresh(slot);
        if (p.trigger) return;
        if (glm::any(glm::lessThan(p.max, min)) || glm::any(glm::greaterThan(p.min, max))) return;
        found.push_back(p.shape);
    };
    ShapeGrid::CellRange box;
    if (!ShapeGrid::Cells(min, max, box) || box.Count() > ShapeGrid::kMaxCells) {
        for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot)
            test(slot);
        return;
    }
    // The grid shows each solid where it was last made; what changed since may stand anywhere.
    candidates.clear();
    solidGrid.ForEachIn(box, [&](int slot, int, int) { candidates.push_back(slot); });
    candidates.insert(candidates.end(), wideSolids.begin(), wideSolids.end());
    candidates.insert(candidates.end(), changedSinceStep.begin(), changedSinceStep.end());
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
