#include <benchmark/benchmark.h>

#include "engine/events/Hook.h"

namespace {

struct Listener {
    int hits = 0;
    void OnRaise() { ++hits; }
};

void BM_RaiseHookWithTenSubscribers(benchmark::State& state) {
    engine::Hook<> hook;
    Listener listeners[10];
    for (Listener& l : listeners) hook.Add(&l, &Listener::OnRaise);
    for (auto _ : state) hook.Raise();
    benchmark::DoNotOptimize(listeners[0].hits);
}
BENCHMARK(BM_RaiseHookWithTenSubscribers);

}  // namespace

BENCHMARK_MAIN();
