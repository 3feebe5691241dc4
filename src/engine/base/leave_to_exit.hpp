#pragma once

#include <memory>

// g++ names an address-sanitized build with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define GG_LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GG_LEAKS_CHECKED 1
#endif
#endif
#if defined(GG_LEAKS_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// Lets go of an object that the process no longer needs without destroying it, for a program
// about to exit: the system takes its memory back at once, where freeing a large cache block by
// block costs milliseconds. Only for objects whose destructor does nothing but free memory. The
// leak checker of sanitizer builds is told that the object and all it holds are left on purpose.
template <class T>
void LeaveToExit(std::unique_ptr<T> object) {
    T* left = object.release();
#if defined(GG_LEAKS_CHECKED)
    if (left != nullptr) {
        __lsan_ignore_object(left);
    }
#else
    static_cast<void>(left);
#endif
}

}  // namespace engine
