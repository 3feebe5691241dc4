#include "engine/prefs/sqlite_heap.hpp"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

namespace engine::sqlite_heap {

namespace {

// Slots of two sizes, as SQLite's own lookaside has: registers, record buffers and small
// structures fit the small ones; cursors and the journal's bitmap the large ones. A store's open
// connection keeps a few hundred small blocks (its schema and statements) for good.
constexpr std::size_t kSmallSize = 128;
constexpr std::size_t kSmallCount = 1024;
constexpr std::size_t kLargeSize = 1024;
constexpr std::size_t kLargeCount = 128;
// A store is a handful of pages; these many come in the first block of each connection's cache.
constexpr int kCachePages = 32;
constexpr int kPageSize = 4096;

// One size of slot: a fixed run of memory threaded by a list of its free slots.
template <std::size_t Size, std::size_t Count>
class SlotRun {
public:
    SlotRun() {
        for (std::size_t i = Count; i-- > 0;) {
            Give(&memory_[i * Size]);
        }
    }
    bool Holds(const void* p) const {
        const auto* byte = static_cast<const std::byte*>(p);
        return byte >= memory_.data() && byte < memory_.data() + memory_.size();
    }
    void* Take() {
        Free* slot = free_;
        if (slot != nullptr) {
            free_ = slot->next;
        }
        return slot;
    }
    void Give(void* p) { free_ = new (p) Free{free_}; }

private:
    struct Free {
        Free* next;
    };
    alignas(std::max_align_t) std::array<std::byte, Size * Count> memory_{};
    Free* free_ = nullptr;
};

// SQLite's heap is the process's, so the pool is the one state here that outlives a world.
struct Pool {
    std::mutex mutex;
    SlotRun<kSmallSize, kSmallCount> small;
    SlotRun<kLargeSize, kLargeCount> large;
    sqlite3_mem_methods upstream{};
};

// Never destroyed: a store that a static object holds may still close its file after the
// statics of this file are gone.
Pool& ThePool() {
    alignas(Pool) static std::byte storage[sizeof(Pool)];
    static Pool* pool = new (storage) Pool;
    return *pool;
}

void* Take(Pool& pool, int size) {
    const auto bytes = static_cast<std::size_t>(size);
    {
        std::lock_guard lock(pool.mutex);
        void* slot = bytes <= kSmallSize ? pool.small.Take() : nullptr;
        if (slot == nullptr && bytes <= kLargeSize) {
            slot = pool.large.Take();
        }
        if (slot != nullptr) {
            return slot;
        }
    }
    return pool.upstream.xMalloc(size);
}

// The usable size of a pool block, or 0 for one of the system heap.
std::size_t SlotSize(Pool& pool, const void* p) {
    return pool.small.Holds(p) ? kSmallSize : pool.large.Holds(p) ? kLargeSize : 0;
}

void* Malloc(int size) {
    return Take(ThePool(), size);
}

void Release(void* p) {
    Pool& pool = ThePool();
    if (pool.small.Holds(p)) {
        std::lock_guard lock(pool.mutex);
        pool.small.Give(p);
    } else if (pool.large.Holds(p)) {
        std::lock_guard lock(pool.mutex);
        pool.large.Give(p);
    } else {
        pool.upstream.xFree(p);
    }
}

void* Realloc(void* p, int size) {
    Pool& pool = ThePool();
    const std::size_t slot = SlotSize(pool, p);
    if (slot == 0) {
        return pool.upstream.xRealloc(p, size);
    }
    if (static_cast<std::size_t>(size) <= slot) {
        return p;
    }
    void* moved = Take(pool, size);
    if (moved != nullptr) {
        std::memcpy(moved, p, slot);
        Release(p);
    }
    return moved;
}

int Size(void* p) {
    Pool& pool = ThePool();
    const std::size_t slot = SlotSize(pool, p);
    return slot != 0 ? static_cast<int>(slot) : pool.upstream.xSize(p);
}

int Roundup(int size) {
    return ThePool().upstream.xRoundup(size);
}

int Init(void* data) {
    return ThePool().upstream.xInit(data);
}

void Shutdown(void* data) {
    ThePool().upstream.xShutdown(data);
}

bool Install() {
    Pool& pool = ThePool();
    // The heap installed so far (the system's, or a counting one in tests) serves what the pool
    // cannot hold.
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &pool.upstream) != SQLITE_OK) {
        return false;
    }
    const sqlite3_mem_methods pooled{Malloc,  Release, Realloc,  Size,
                                     Roundup, Init,    Shutdown, pool.upstream.pAppData};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &pooled) != SQLITE_OK) {
        return false;
    }
    // A save of several keys may keep a statement journal; held in memory it comes in 1 KiB
    // chunks, which the large slots take, where by default it would take one 64 KiB block.
    sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, -1);
    int header = 0;
    sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header);
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, kPageSize + header, kCachePages);
    return true;
}

}  // namespace

bool Prepare() {
    static const bool installed = Install();
    return installed;
}

}  // namespace engine::sqlite_heap
