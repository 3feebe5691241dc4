#pragma once

#include "engine/graphics/mat4.hpp"
#include "engine/world/transform.hpp"

namespace engine {

inline Mat4 LocalMatrix(const Transform& transform) {
    return Mat4::Trs(transform.localPosition(), transform.localRotation(), transform.localScale());
}

// The transform's place in the world, composed through its parents.
inline Mat4 WorldMatrix(const Transform& transform) {
    const Transform* parent = transform.parent();
    return parent != nullptr ? WorldMatrix(*parent) * LocalMatrix(transform)
                             : LocalMatrix(transform);
}

}  // namespace engine
