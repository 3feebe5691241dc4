#pragma once

#include <cstddef>

namespace bench {

// The calls of malloc, calloc and realloc made so far by any code of the process, the GL driver's
// and its threads' among them (the benchmark interposes them).
std::size_t MallocCallsSoFar();

}  // namespace bench
