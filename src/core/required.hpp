#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/errors.hpp"
#include "engine/world/object.hpp"

namespace Templates {

// The error for a reference set in the editor that is unset or destroyed: a fault of the scene,
// reported instead of being dereferenced.
[[noreturn]] inline void ThrowUnassigned(std::string_view owner, std::string_view field) {
    throw engine::NullReferenceError("The variable " + std::string(field) + " of " +
                                     std::string(owner) + " has not been assigned.");
}

// The object behind an editor-set reference to a scene object or component.
template <class T>
T& Required(const engine::Ref<T>& reference, std::string_view owner, std::string_view field) {
    if (T* object = reference.Get()) {
        return *object;
    }
    ThrowUnassigned(owner, field);
}

// The asset behind an editor-set asset field.
template <class T>
const T& Required(const std::shared_ptr<const T>& asset, std::string_view owner,
                  std::string_view field) {
    if (asset) {
        return *asset;
    }
    ThrowUnassigned(owner, field);
}

}  // namespace Templates
