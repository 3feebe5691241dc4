#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Recycles the memory of routine frames, so that starting a routine in play does not allocate.
// A world keeps one; frames are tagged with the pool they came from, and a pool whose world has
// gone lives on until its last frame is returned. Frames are sorted into sizes of 64 bytes; each
// size up to kLargest has room for kReserved frames from the start.
class RoutineFrames {
public:
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kReserved = 16;

    // The frame memory of a routine made in the current world (or from the heap outside one).
    static void* Allocate(std::size_t size);
    static void Free(void* frame) noexcept;

    // Made and released by the world.
    static RoutineFrames* Make();
    void Release() noexcept;
    struct Releaser {
        void operator()(RoutineFrames* pool) const noexcept { pool->Release(); }
    };

private:
    RoutineFrames();
    ~RoutineFrames();
    void* Take(std::size_t size);
    void Give(void* block, std::size_t size) noexcept;

    std::unique_ptr<std::byte[]> slab_;
    std::size_t slabSize_ = 0;
    std::vector<void*> free_[kLargest / kStep];
    std::size_t outstanding_ = 0;
    bool released_ = false;
};

}  // namespace engine
