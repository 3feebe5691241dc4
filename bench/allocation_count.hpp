#pragma once

#include <cstddef>

namespace bench {

// The calls of the global operator new made so far by this program (the benchmark replaces it).
std::size_t AllocationsSoFar();

// Bytes the program holds from operator new now, and the most it has held since the last
// ResetPeakBytes (or the start), counted by the allocator's usable size of each block.
std::size_t LiveBytes();
std::size_t PeakBytes();
void ResetPeakBytes();

}  // namespace bench
