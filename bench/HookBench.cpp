/*
 * Measures raising a hook and renewing one of its subscriptions, each with its allocations per
 * iteration. Both benchmarks subscribe their listeners before reading the counter, so the initial
 * Add calls stay out of the figures.
 */
#include <benchmark/benchmark.h>

#include "engine/events/Hook.h"
#include "support/AllocationCounter.h"

namespace {

struct Listener {
    int hits = 0;
    void OnRaise() { ++hits; }
};

void BM_RaiseHookWithTenSubscribers(benchmark::State& state) {
    engine::Hook<> hook;
    Listener listeners[10];
    for (Listener& l : listeners)
        hook.Add(&l, &Listener::OnRaise);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        hook.Raise();
    state.counters["allocsPerRaise"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // Using a hit count afterwards keeps the compiler from discarding the listeners' work.
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_RaiseHookWithTenSubscribers);

// A component switched off and on again: its subscription goes and comes back.
void BM_RemoveAndAddSubscriber(benchmark::State& state) {
    engine::Hook<> hook;
    Listener listeners[10];
    for (Listener& l : listeners)
        hook.Add(&l, &Listener::OnRaise);
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // Remove names the same object and method as Add, so each cycle ends with ten subscribers
        // again.
        hook.Remove(&listeners[3], &Listener::OnRaise);
        hook.Add(&listeners[3], &Listener::OnRaise);
    }
    state.counters["allocsPerCycle"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RemoveAndAddSubscriber);

}  // namespace

// Defines main, so no other source linked into this program may define it.
BENCHMARK_MAIN();
