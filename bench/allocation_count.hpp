#pragma once

#include <cstddef>

namespace bench {

// The calls of the global operator new made so far by this program (the benchmark replaces it).
std::size_t AllocationsSoFar();

}  // namespace bench
