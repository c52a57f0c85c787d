#include "support/ColdCache.h"

#include <cstdint>
#include <vector>

namespace bench {

void EvictCaches() {
    // Twice this machine's 32 MiB last-level cache; written, so no line survives clean.
    static std::vector<std::uint64_t> sweep(64u << 17);
    for (std::size_t i = 0; i < sweep.size(); i += 8)
        sweep[i] += i;
}

}  // namespace bench
