/*
 * Builds a game object around its transform and hands later changes, a new component or a switched
 * active flag, on to the world.
 */
#include "engine/world/game_object.hpp"

#include "engine/base/errors.hpp"
#include "engine/world/world.hpp"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : name_(std::move(name)) {
    if (!transform) {
        transform = MakeComponent<Transform>();
    }
    transform_ = transform.get();
    // Linked by hand: world() has no world to return while the object is still being constructed.
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    world().RefreshActivation(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) {
        throw ArgumentNullError("component");
    }
    Component& added = *component;
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    // Owner and list entry come first, so creation steps can already find the component.
    world().AttachComponent(*this, added);
    return added;
}

}  // namespace engine
