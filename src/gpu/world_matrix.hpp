#pragma once

#include "engine/world/transform.hpp"
#include "gpu/mat4.hpp"

namespace gpu {

inline Mat4 LocalMatrix(const engine::Transform& transform) {
    return Mat4::Trs(transform.localPosition(), transform.localRotation(), transform.localScale());
}

// The transform's place in the world, composed through its parents.
inline Mat4 WorldMatrix(const engine::Transform& transform) {
    const engine::Transform* parent = transform.parent();
    return parent != nullptr ? WorldMatrix(*parent) * LocalMatrix(transform)
                             : LocalMatrix(transform);
}

}  // namespace gpu
