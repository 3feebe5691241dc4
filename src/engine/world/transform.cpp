/*
 * Works out world placement from local values by walking up the parents, and stores nothing in
 * world space. World setters convert to parent space, write the local value and call Changed,
 * which counts the change and passes it down to watched children. Reading worldChanges marks the
 * path to the root as watched. Sibling order lives in the parent's child list, or in the scene's
 * root list for a root.
 */
#include "engine/world/transform.hpp"

#include <algorithm>

#include "engine/base/errors.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/scene.hpp"
#include "engine/world/world.hpp"

namespace engine {

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Each visit clears the watched mark, so a second change before the next read stops after the
// count. An unwatched child's count is left alone, as nobody has read it since its last change.
void Transform::Changed() {
    ++worldChanges_;
    if (!watched_) {
        return;
    }
    watched_ = false;
    if (reportsMoves_ && !moveNoted_) {
        moveNoted_ = true;
        world().NoteMoved(*this);
    }
    for (Transform* child : children_) {
        if (child->watched_) {
            child->Changed();
        }
    }
}

std::uint32_t Transform::worldChanges() const {
    // Stops at the first watched ancestor, as the path above it is already marked.
    for (const Transform* t = this; t != nullptr && !t->watched_; t = t->parent_) {
        t->watched_ = true;
    }
    return worldChanges_;
}

void Transform::ReportMoves() {
    if (!reportsMoves_) {
        reportsMoves_ = true;
        world().StartReportingMoves();
    }
}

void Transform::SetPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    Changed();
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat rotation) {
    localRotation_ = parent_ ? parent_->rotation().Inverse() * rotation : rotation;
    Changed();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 own = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(own) : own;
}

// Undoes the parents first, then this transform's offset, rotation and scale. With x position 10,
// scale 2, no rotation and no parent, world 16 gives (16 - 10) / 2 = 3. An axis of zero scale
// gives 0 instead of dividing by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    auto safe = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
    return Vec3::Scale(unrotated, {safe(localScale_.x), safe(localScale_.y), safe(localScale_.z)});
}

void Transform::Rotate(Vec3 axis, float degrees) {
    // The turn is multiplied on the left of the world rotation, so the axis is in world space.
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw InvalidOperationError("A transform cannot become a child of itself or its children");
    }
    // Read before Reparent, since these walk up through the old parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    world().Reparent(*this, parent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 2 under a parent of scale 4 gives 0.5; a parent scale of 0 keeps the world
        // value.
        auto ratio = [](float w, float p) { return p != 0 ? w / p : w; };
        localScale_ = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                       ratio(worldScale.z, parentScale.z)};
        Changed();
    }
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        throw OutOfRangeError("Transform child out of bounds");
    }
    return children_[index];
}

// Takes one name per level and the first match in sibling order, without going back to try a later
// child of the same name. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

std::vector<Transform*>& Transform::Siblings() const {
    return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

std::size_t Transform::GetSiblingIndex() const {
    auto& siblings = Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts the list without this transform: in A, B, C, moving A to 1 gives B, A, C.
    // Larger values mean the end.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size());
}

}  // namespace engine
