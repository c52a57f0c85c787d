#pragma once

#include <future>
#include <memory>

#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

// Navigation builds off the main thread. A build depends only on its geometry and settings, so the
// last few results are kept for the process and an equal request gets the same tile without a new
// build: a location built in the background at start is ready when the hero travels there, and a
// second game in the same process (tests, benchmarks) builds nothing again. A browser build has no
// threads: there a background build is made at once, and a prepared one waits until the loading
// screen makes it (BakePrepared), so that the game's first frame does not wait for every location.
class NavMeshBaker {
public:
    using Result = std::shared_ptr<const NavMeshData>;

    // Starts building on a worker thread unless an equal build is kept or running.
    static std::shared_future<Result> Bake(const NavAreaGeometry& geometry, const NavBuildSettings& settings);
    // A build that a later Get will want: queued for one background worker that makes such builds
    // one at a time (leaving the other cores to what is needed now), or, without threads, left
    // waiting.
    static void Prepare(const NavAreaGeometry& geometry, const NavBuildSettings& settings);
    // Makes the oldest build that Prepare left waiting; false when none waits.
    static bool BakePrepared();
    // The result now: a kept one (waiting for it while it is still building) or one built here.
    static Result Get(const NavAreaGeometry& geometry, const NavBuildSettings& settings);
    // Whether an equal build is kept, running or prepared, so that the game asked for it in time.
    static bool Has(const NavAreaGeometry& geometry, const NavBuildSettings& settings);
    // Forgets every kept result (waiting for running builds) and every prepared one.
    static void Clear();

    // More than a game prepares (the hub and every location layout): a prepared mesh dropped before
    // its trip would be built again inside that trip's frame.
    static constexpr int kKeptResults = 16;
};

}  // namespace engine
