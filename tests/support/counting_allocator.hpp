#pragma once

#include <cstddef>

namespace testing_support {

// Counts calls of the global operator new while a scope is open, for allocation-free checks.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    std::size_t count() const;
};

}  // namespace testing_support
