/*
 * Implements the registry's static helpers: rounding to steps of five, sizing coin drops and
 * supplying seeds for Shuffle. Shuffles share one seed source, so after SeedShuffles their results
 * depend on the order in which they are called.
 */
#include "core/DependencyContainer.h"

#include <chrono>
#include <cmath>
#include <cstdint>

int DependencyContainer::Round(float n) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const double quotient = std::nearbyint(static_cast<double>(n) / 5.0);
    // 12.5 gives the quotient 2.5, which goes to 2 and returns 10; 17.5 gives 3.5, which goes to 4
    // and returns 20.
    return static_cast<std::int32_t>(quotient) * 5;
}

// Each limit belongs to the larger drop: 24 gives 5 and 25 gives 10. Zero and negative prices also
// give 5.
int DependencyContainer::GetDropCount(int needCount) {
    if (needCount < 25) return 5;
    if (needCount < 50) return 10;
    if (needCount < 100) return 20;
    return 25;
}

namespace {

std::mt19937& SeedSource() {
    static std::mt19937 source(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}

}  // namespace

unsigned DependencyContainer::NewSeed() {
    return static_cast<unsigned>(SeedSource()());
}

void DependencyContainer::SeedShuffles(unsigned seed) {
    SeedSource().seed(seed);
}
