#include "engine/world/routine_frames.hpp"

#include <new>

#include "engine/world/world.hpp"

namespace engine {

namespace {

// Ahead of every frame: the pool it came from (none for heap frames) and its size class.
struct alignas(std::max_align_t) Header {
    RoutineFrames* pool;
    std::size_t size;
};

std::size_t Rounded(std::size_t size) {
    return (size + RoutineFrames::kStep - 1) / RoutineFrames::kStep * RoutineFrames::kStep;
}

}  // namespace

RoutineFrames* RoutineFrames::Make() {
    return new RoutineFrames();  // NOLINT: freed by Release or by its last frame
}

RoutineFrames::RoutineFrames() {
    std::size_t total = 0;
    for (std::size_t size = kStep; size <= kLargest; size += kStep) {
        total += size * kReserved;
    }
    slabSize_ = total;
    slab_ = std::make_unique<std::byte[]>(total);
    std::byte* next = slab_.get();
    for (std::size_t size = kStep; size <= kLargest; size += kStep) {
        auto& list = free_[size / kStep - 1];
        list.reserve(kReserved * 4);
        for (std::size_t i = 0; i < kReserved; ++i, next += size) {
            list.push_back(next);
        }
    }
}

RoutineFrames::~RoutineFrames() {
    for (auto& list : free_) {
        for (void* block : list) {
            std::byte* at = static_cast<std::byte*>(block);
            bool inSlab = at >= slab_.get() && at < slab_.get() + slabSize_;
            if (!inSlab) {
                ::operator delete(block);
            }
        }
    }
}

void RoutineFrames::Release() noexcept {
    released_ = true;
    if (outstanding_ == 0) {
        delete this;  // NOLINT: the pool owns itself once its world has gone
    }
}

void* RoutineFrames::Take(std::size_t size) {
    ++outstanding_;
    auto& list = free_[size / kStep - 1];
    if (!list.empty()) {
        void* block = list.back();
        list.pop_back();
        return block;
    }
    return ::operator new(size);
}

void RoutineFrames::Give(void* block, std::size_t size) noexcept {
    --outstanding_;
    if (released_) {
        // Frames of a world that has gone are freed as they come back, and the pool with the last.
        std::byte* at = static_cast<std::byte*>(block);
        bool inSlab = at >= slab_.get() && at < slab_.get() + slabSize_;
        if (!inSlab) {
            ::operator delete(block);
        }
        if (outstanding_ == 0) {
            delete this;  // NOLINT: see Release
        }
        return;
    }
    try {
        free_[size / kStep - 1].push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t whole = Rounded(size + sizeof(Header));
    World* world = World::TryCurrent();
    RoutineFrames* pool = world != nullptr && whole <= kLargest ? world->routineFrames() : nullptr;
    void* block = pool != nullptr ? pool->Take(whole) : ::operator new(whole);
    auto* header = new (block) Header{pool, whole};
    return header + 1;
}

void RoutineFrames::Free(void* frame) noexcept {
    Header* header = static_cast<Header*>(frame) - 1;
    RoutineFrames* pool = header->pool;
    const std::size_t size = header->size;
    if (pool != nullptr) {
        pool->Give(header, size);
    } else {
        ::operator delete(header);
    }
}

}  // namespace engine
