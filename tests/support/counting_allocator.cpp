/*
 * Replaces the global operator new and delete, and wraps SQLite's malloc and realloc, to count
 * allocations and track live bytes. Plain new and both SQLite wrappers go through CountOne, which
 * counts only while the shared counting flag is set; the nothrow forms add live bytes but no
 * count. AllocationCounter and UncountedScope switch that one flag, so they act on the whole
 * process, not on one thread.
 */
#include "support/counting_allocator.hpp"

#include <malloc.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GG_HAVE_SANITIZER_STACKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GG_HAVE_SANITIZER_STACKS 1
#endif
#ifdef GG_HAVE_SANITIZER_STACKS
#include <sanitizer/common_interface_defs.h>
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
std::atomic<long> stacksLeft{0};
std::atomic<std::size_t> liveBytes{0};

void ReportStack() {
#ifdef GG_HAVE_SANITIZER_STACKS
    // With a budget of 2, the counted allocations read 2, 1, 0, -1 and so on, and only the first
    // two print.
    if (stacksLeft.fetch_sub(1, std::memory_order_relaxed) > 0) {
        __sanitizer_print_stack_trace();
    }
#endif
}

void* Take(std::size_t size) noexcept {
    // A request for zero bytes becomes one byte, since malloc(0) may answer null, which Allocate
    // would report as out of memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        liveBytes.fetch_add(malloc_usable_size(p), std::memory_order_relaxed);
    }
    return p;
}

void Give(void* p) noexcept {
    if (p != nullptr) {
        // The size must be read before the free, and by the same measure that Take added, or the
        // total would drift.
        liveBytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}

void CountOne();

void* Allocate(std::size_t size) {
    CountOne();
    if (void* p = Take(size)) {
        return p;
    }
    throw std::bad_alloc();
}

void CountOne() {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        ReportStack();
    }
}

// SQLite's own heap, wrapped so that its allocations count like those of operator new.
sqlite3_mem_methods sqliteHeap{};

void* SqliteMalloc(int size) {
    CountOne();
    return sqliteHeap.xMalloc(size);
}

void* SqliteRealloc(void* p, int size) {
    CountOne();
    return sqliteHeap.xRealloc(p, size);
}

// Installed before main, so before SQLite starts, which is the only time it takes a new heap.
[[maybe_unused]] const bool sqliteCounted = [] {
    // The original methods are saved first because the wrappers forward to them; the copy then
    // changes two entries, so freeing stays with SQLite's own heap.
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &sqliteHeap);
    sqlite3_mem_methods counted = sqliteHeap;
    counted.xMalloc = SqliteMalloc;
    counted.xRealloc = SqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// The nothrow forms must come from the same heap, since the replaced delete frees what they give
// (the standard library's temporary buffers use them).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Take(size);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}

namespace testing_support {

AllocationCounter::AllocationCounter(long printStacks) {
    stacksLeft = printStacks;
    allocations = 0;
    // Counting starts last, after the total and the stack budget are reset.
    counting = true;
}
AllocationCounter::~AllocationCounter() {
    counting = false;
    stacksLeft = 0;
}
std::size_t AllocationCounter::count() const {
    return allocations.load();
}

std::size_t LiveHeapBytes() {
    return liveBytes.load(std::memory_order_relaxed);
}

// The previous state is kept, not assumed, so an inner scope restores false and leaves the outer
// one still uncounted.
UncountedScope::UncountedScope() : wasCounting_(counting.exchange(false)) {}
UncountedScope::~UncountedScope() {
    counting = wasCounting_;
}

}  // namespace testing_support
