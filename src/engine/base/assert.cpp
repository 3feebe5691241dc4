/*
 * Reports a failed condition with its place on stderr, flushes, and then aborts, so control never
 * returns to the caller.
 */
#include "engine/base/assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace engine {

void AssertFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
