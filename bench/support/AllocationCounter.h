#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the calling thread so far; frame loops report their own by difference.
// Workers (navigation meshes baked ahead, sounds synthesised) are left out: they allocate beside the
// frame, not in it, and a benchmark runs frames far faster than the 60 a second they keep pace with.
std::uint64_t AllocationCount();

}  // namespace bench
