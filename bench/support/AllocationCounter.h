#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the benchmark binary so far; frame loops report their own by difference.
std::uint64_t AllocationCount();

}  // namespace bench
