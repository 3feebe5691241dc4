#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"

namespace engine {

// Position, rotation and scale relative to the parent, and the ordered children (sibling order).
class Transform : public Component {
public:
    ENGINE_TYPE_NAME("Transform")

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) {
        localPosition_ = position;
        Changed();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) {
        localRotation_ = rotation;
        Changed();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        localScale_ = scale;
        Changed();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::Euler(degrees);
        Changed();
    }

    Vec3 position() const;
    void SetPosition(Vec3 position);
    Quat rotation() const;
    void SetRotation(Quat rotation);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Rotate(Vec3 axis, float degrees);

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::span<Transform* const> children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Differs from any value it answered before once this transform's place in the world has
    // changed (its own or an ancestor's), so that what is derived from it (collider bounds) is
    // computed again only after a change.
    std::uint32_t worldChanges() const;
    // From now on, the first change of this transform's place after its change count was read
    // puts it on the world's list of moved transforms, once until the list is taken
    // (World::TakeMovedTransforms); colliders ask for this, so that physics refits only them.
    void ReportMoves();

private:
    friend class World;

    std::vector<Transform*>& Siblings() const;
    void Changed();

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t worldChanges_ = 0;
    // Set on the path from a transform whose change count was read since its last change up to
    // the root: a change walks down only into subtrees where someone may be watching.
    mutable bool watched_ = false;
    bool reportsMoves_ = false;
    bool moveNoted_ = false;
};

}  // namespace engine
