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

struct Store {
    std::mutex mutex;
    std::vector<Kept> kept;  // oldest first
};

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
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads builds here and now: the game asks while it loads.
    result = Finished(std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings)));
#else
    try {
        result = std::async(std::launch::async, [geometry, settings]() -> Result {
                     return std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings));
                 }).share();
    } catch (const std::system_error&) {
        // No thread to spare: the same build, here and now.
        result = Finished(std::make_shared<const NavMeshData>(NavMeshBuilder::Build(geometry, settings)));
    }
#endif
    Keep(store, {geometry, settings, result});
    return result;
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
    if (Find(store, geometry, settings) == nullptr) Keep(store, {geometry, settings, Finished(built)});
    return built;
}

bool NavMeshBaker::Has(const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Find(store, geometry, settings) != nullptr;
}

void NavMeshBaker::Clear() {
    std::vector<Kept> dropped;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        dropped.swap(store.kept);
    }
    for (const Kept& k : dropped)
        k.result.wait();
}

}  // namespace engine
