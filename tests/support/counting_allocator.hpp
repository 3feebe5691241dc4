#pragma once

#include <cstddef>

namespace testing_support {

// Counts calls of the global operator new while a scope is open, for allocation-free checks.
// Under AddressSanitizer the first printStacks counted allocations print their call stack, which
// names the site that a failing check points at.
class AllocationCounter {
public:
    explicit AllocationCounter(long printStacks = 0);
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    std::size_t count() const;
};

// The bytes held from the global operator new right now, by each block's usable size: a figure
// that stays put over a session whose memory does not grow.
std::size_t LiveHeapBytes();

// Leaves the allocations made inside its scope out of the open counter: for test drivers (a bot,
// a fixture's bookkeeping) whose own allocations are not the code under test.
class UncountedScope {
public:
    UncountedScope();
    ~UncountedScope();
    UncountedScope(const UncountedScope&) = delete;
    UncountedScope& operator=(const UncountedScope&) = delete;

private:
    bool wasCounting_;
};

}  // namespace testing_support
