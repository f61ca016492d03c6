// Counts heap allocations, for the targets that allow none.
#pragma once

#include <cstdint>

namespace tessaly::bench {

/// How often this thread has called `operator new`.
int64_t Allocations();

}  // namespace tessaly::bench
