#include "engine/nav/NavMeshBaker.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

namespace {

struct Kept {
    NavAreaGeometry geometry;
    NavBuildSettings settings;
    std::shared_future<NavMeshBaker::Result> result;
};

struct Waiting {
    NavAreaGeometry geometry;
    NavBuildSettings settings;
};

struct Store {
    std::mutex mutex;
    std::vector<Kept> kept;        // oldest first
    std::vector<Waiting> waiting;  // prepared without a thread to build them, oldest first
};

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

Store& TheStore() {
    static Store store;
    return store;
}

bool Ready(const std::shared_future<NavMeshBaker::Result>& result) {
    return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_future<NavMeshBaker::Result> Finished(NavMeshBaker::Result built) {
    std::promise<NavMeshBaker::Result> done;
    done.set_value(std::move(built));
    return done.get_future().share();
}

// Under the lock: the equal entry, or null.
const Kept* Find(const Store& store, const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    for (const Kept& k : store.kept) {
        if (k.settings == settings && k.geometry == geometry) return &k;
    }
    return nullptr;
}

// Under the lock.
std::vector<Waiting>::iterator FindWaiting(Store& store, const NavAreaGeometry& geometry,
                                           const NavBuildSettings& settings) {
    return std::find_if(store.waiting.begin(), store.waiting.end(), [&](const Waiting& w) {
        return w.settings == settings && w.geometry == geometry;
    });
}

// Under the lock. Only finished entries are dropped: dropping the last handle of a running build
// would wait for it here.
void Keep(Store& store, Kept entry) {
    if (static_cast<int>(store.kept.size()) >= NavMeshBaker::kKeptResults) {
        auto oldest = std::find_if(store.kept.begin(), store.kept.end(), [](const Kept& k) { return Ready(k.result); });
        if (oldest != store.kept.end()) store.kept.erase(oldest);
    }
    store.kept.push_back(std::move(entry));
}

}  // namespace

std::shared_future<NavMeshBaker::Result> NavMeshBaker::Bake(const NavAreaGeometry& geometry,
                                                            const NavBuildSettings& settings) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (const Kept* found = Find(store, geometry, settings)) return found->result;
    std::shared_future<Result> result;
    if constexpr (!kWorkerThreads) {
        // Without threads, here and now: the game asks for it while it loads.
        result = Finished(std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings)));
    } else {
        try {
            result = std::async(std::launch::async, [geometry, settings]() -> Result {
                         return std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings));
                     }).share();
        } catch (const std::system_error&) {
            // No thread to spare: the same build, here and now.
            result = Finished(std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings)));
        }
    }
    if (auto waiting = FindWaiting(store, geometry, settings); waiting != store.waiting.end())
        store.waiting.erase(waiting);
    Keep(store, {geometry, settings, result});
    return result;
}

void NavMeshBaker::Prepare(const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    if constexpr (kWorkerThreads) {
        Bake(geometry, settings);
    } else {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        if (Find(store, geometry, settings) == nullptr && FindWaiting(store, geometry, settings) == store.waiting.end())
            store.waiting.push_back({geometry, settings});
    }
}

bool NavMeshBaker::BakePrepared() {
    Waiting next;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        if (store.waiting.empty()) return false;
        next = store.waiting.front();
    }
    Bake(next.geometry, next.settings);
    return true;
}

NavMeshBaker::Result NavMeshBaker::Get(const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    Store& store = TheStore();
    {
        std::unique_lock lock(store.mutex);
        if (const Kept* found = Find(store, geometry, settings)) {
            std::shared_future<Result> result = found->result;
            lock.unlock();
            return result.get();
        }
    }
    Result built = std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings));
    std::lock_guard lock(store.mutex);
    if (auto waiting = FindWaiting(store, geometry, settings); waiting != store.waiting.end())
        store.waiting.erase(waiting);
    if (Find(store, geometry, settings) == nullptr) Keep(store, {geometry, settings, Finished(built)});
    return built;
}

bool NavMeshBaker::Has(const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Find(store, geometry, settings) != nullptr || FindWaiting(store, geometry, settings) != store.waiting.end();
}

void NavMeshBaker::Clear() {
    std::vector<Kept> dropped;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        dropped.swap(store.kept);
        store.waiting.clear();
    }
    for (const Kept& k : dropped)
        k.result.wait();
}

}  // namespace engine
