#include "malloc_count.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdint>

// malloc, calloc and realloc are interposed for the whole process, so that the allocations of
// shared libraries written in C (the GL driver) are counted too; each forwards to the C library's
// own. dlsym itself may allocate while the real functions are looked up, so those first requests
// are served from a small static arena that is never freed.
namespace {

using MallocFunction = void* (*)(std::size_t);
using CallocFunction = void* (*)(std::size_t, std::size_t);
using ReallocFunction = void* (*)(void*, std::size_t);
using FreeFunction = void (*)(void*);

std::atomic<std::size_t> calls{0};
MallocFunction realMalloc = nullptr;
CallocFunction realCalloc = nullptr;
ReallocFunction realRealloc = nullptr;
FreeFunction realFree = nullptr;

alignas(16) unsigned char arena[1 << 16];
std::atomic<std::size_t> arenaUsed{0};
thread_local bool lookingUp = false;

bool InArena(const void* p) {
    auto* byte = static_cast<const unsigned char*>(p);
    return byte >= arena && byte < arena + sizeof arena;
}

void* FromArena(std::size_t size) {
    const std::size_t rounded = (size + 15) & ~std::size_t{15};
    const std::size_t at = arenaUsed.fetch_add(rounded, std::memory_order_relaxed);
    return at + rounded <= sizeof arena ? arena + at : nullptr;
}

bool LookUp() {
    if (realFree != nullptr) {
        return true;
    }
    if (lookingUp) {
        return false;
    }
    lookingUp = true;
    realMalloc = reinterpret_cast<MallocFunction>(dlsym(RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<CallocFunction>(dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<ReallocFunction>(dlsym(RTLD_NEXT, "realloc"));
    realFree = reinterpret_cast<FreeFunction>(dlsym(RTLD_NEXT, "free"));
    lookingUp = false;
    return realFree != nullptr;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    if (!LookUp()) {
        return FromArena(size);
    }
    calls.fetch_add(1, std::memory_order_relaxed);
    return realMalloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    if (!LookUp()) {
        // The arena is static storage, so it starts zeroed and is never reused.
        return FromArena(count * size);
    }
    calls.fetch_add(1, std::memory_order_relaxed);
    return realCalloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
    if (!LookUp() || InArena(p)) {
        void* moved = LookUp() ? realMalloc(size) : FromArena(size);
        if (moved != nullptr && p != nullptr) {
            auto* from = static_cast<const unsigned char*>(p);
            auto* to = static_cast<unsigned char*>(moved);
            const std::size_t room = static_cast<std::size_t>(arena + sizeof arena - from);
            for (std::size_t i = 0; i < size && i < room; ++i) {
                to[i] = from[i];
            }
        }
        return moved;
    }
    calls.fetch_add(1, std::memory_order_relaxed);
    return realRealloc(p, size);
}

void free(void* p) noexcept {
    if (p == nullptr || InArena(p)) {
        return;
    }
    if (LookUp()) {
        realFree(p);
    }
}

}  // extern "C"

namespace bench {

std::size_t MallocCallsSoFar() {
    return calls.load(std::memory_order_relaxed);
}

}  // namespace bench
