#pragma once

#include <string>
#include <string_view>

#include "engine/base/errors.hpp"
#include "engine/world/object.hpp"

// The object behind a reference set in the editor; an unset or destroyed one is a fault of the
// scene, reported as an error instead of being dereferenced.
template <class T>
T& Required(const engine::Ref<T>& reference, std::string_view owner, std::string_view field) {
    if (T* object = reference.Get()) {
        return *object;
    }
    throw engine::NullReferenceError("The variable " + std::string(field) + " of " +
                                     std::string(owner) + " has not been assigned.");
}
