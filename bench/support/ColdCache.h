#pragma once

namespace bench {

// Walks a buffer larger than the last-level cache, so the next frame starts with cold caches as it
// would on a phone after the driver, the compositor and other apps have run. Timed loops pause
// around it.
void EvictCaches();

}  // namespace bench
