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
    std::vector<Waiting> queued;   // prepared for the one background worker, oldest first
    bool working = false;          // the worker is taking the queue
    std::future<void> worker;      // last: it may still be building while the rest is torn down

    ~Store() {
        {
            std::lock_guard lock(mutex);
            queued.clear();  // an exit waits for the build under way only
        }
        if (worker.valid()) worker.wait();
    }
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
    // A wait of zero only asks for the state, so this does not block on a running build.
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

// Under the lock.
std::vector<Waiting>::iterator FindQueued(Store& store, const NavAreaGeometry& geometry,
                                          const NavBuildSettings& settings) {
    return std::find_if(store.queued.begin(), store.queued.end(),
                        [&](const Waiting& w) { return w.settings == settings && w.geometry == geometry; });
}

// Under the lock. Only finished entries are dropped: dropping the last handle of a running build
// would wait for it here.
void Keep(Store& store, Kept entry) {
    // When all the kept builds are still running none can go, so the list grows past the limit for
    // now.
    if (static_cast<int>(store.kept.size()) >= NavMeshBaker::kKeptResults) {
        auto oldest = std::find_if(store.kept.begin(), store.kept.end(), [](const Kept& k) { return Ready(k.result); });
        if (oldest != store.kept.end()) store.kept.erase(oldest);
    }
    store.kept.push_back(std::move(entry));
}

// The worker's loop: the queue's builds one after another, each kept (as running) before it starts,
// so that a Get meanwhile waits for it instead of building it again.
void TakeQueue(Store& store) {
    for (;;) {
        Waiting next;
        std::promise<NavMeshBaker::Result> done;
        {
            std::lock_guard lock(store.mutex);
            if (store.queued.empty()) {
                store.working = false;
                return;
            }
            next = std::move(store.queued.front());
            store.queued.erase(store.queued.begin());
            if (Find(store, next.geometry, next.settings) != nullptr) continue;
            Keep(store, {next.geometry, next.settings, done.get_future().share()});
        }
        done.set_value(
            std::make_shared<const NavMeshData>(NavMeshBuilder::Build(next.geometry, next.settings)));
    }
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
    if (auto queued = FindQueued(store, geometry, settings); queued != store.queued.end())
        store.queued.erase(queued);
    Keep(store, {geometry, settings, result});
    return result;
}

void NavMeshBaker::Prepare(const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (Find(store, geometry, settings) != nullptr ||
        FindWaiting(store, geometry, settings) != store.waiting.end() ||
        FindQueued(store, geometry, settings) != store.queued.end())
        return;
    if constexpr (!kWorkerThreads) {
        store.waiting.push_back({geometry, settings});
        return;
    }
    // Builds for later go to one worker, one at a time, so that they do not take every core from
    // the launch and what the first screen needs (built by Bake and Get).
    store.queued.push_back({geometry, settings});
    if (store.working) return;
    if (store.worker.valid()) store.worker.wait();  // a worker that ran out of work is over
    try {
        store.worker = std::async(std::launch::async, [&store] { TakeQueue(store); });
        store.working = true;
    } catch (const std::system_error&) {
        store.queued.pop_back();  // no thread to spare: a later Get builds it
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
        // Built here now: the worker must not make it again.
        if (auto queued = FindQueued(store, geometry, settings); queued != store.queued.end())
            store.queued.erase(queued);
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
    return Find(store, geometry, settings) != nullptr ||
           FindWaiting(store, geometry, settings) != store.waiting.end() ||
           FindQueued(store, geometry, settings) != store.queued.end();
}

void NavMeshBaker::Clear() {
    std::vector<Kept> dropped;
    {
        Store& store = TheStore();
        std::lock_guard lock(store.mutex);
        dropped.swap(store.kept);
        store.waiting.clear();
        store.queued.clear();
    }
    for (const Kept& k : dropped)
        k.result.wait();
}

}  // namespace engine
