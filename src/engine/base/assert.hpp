#pragma once

// ENGINE_ASSERT(condition) checks what the engine's own code holds true, in debug and sanitizer
// builds: a false condition prints where it failed and aborts. Release builds leave it out, so a
// condition must have no effect the program relies on; they still name it, unevaluated, so that
// what only an assertion reads is not taken for unused.
#if defined(NDEBUG)
#define ENGINE_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define ENGINE_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, __FILE__, __LINE__))
#endif

namespace engine {

[[noreturn]] void AssertFailed(const char* condition, const char* file, int line);

}  // namespace engine
