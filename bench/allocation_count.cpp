/*
 * Replaces the global operator new and delete to count allocations and bytes for the benchmarks.
 * The new operators pass through Counted or Uncounted to Took, which adds the block's usable size
 * to live and raises peak; the deletes go to Release, which takes that size off again.
 */
#include "allocation_count.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> made{0};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void Took(void* p) {
    const std::size_t size = malloc_usable_size(p);
    const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t highest = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads highest, so the loop ends once another thread has recorded a peak
    // at least as high.
    while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
    }
}

void* Counted(std::size_t size) {
    made.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like failure here, so a request for zero bytes
    // takes one.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        Took(p);
        return p;
    }
    throw std::bad_alloc();
}

void* Uncounted(std::size_t size) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr) {
        Took(p);
    }
    return p;
}

void Release(void* p) noexcept {
    if (p != nullptr) {
        // The size must be read before free, while the block is still valid.
        live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}
}  // namespace

void* operator new(std::size_t size) {
    return Counted(size);
}
void* operator new[](std::size_t size) {
    return Counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Uncounted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Uncounted(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

namespace bench {

std::size_t AllocationsSoFar() {
    return made.load(std::memory_order_relaxed);
}

std::size_t LiveBytes() {
    return live.load(std::memory_order_relaxed);
}

std::size_t PeakBytes() {
    return peak.load(std::memory_order_relaxed);
}

void ResetPeakBytes() {
    // The peak restarts from the bytes still held, not from zero.
    peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace bench
