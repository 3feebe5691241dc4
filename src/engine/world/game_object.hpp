/*
 * Keeps an object's components in one owning list and answers lookups by type with a scan of it in
 * list order. Searches down and up follow the transforms, which hold the hierarchy, and repeat
 * that scan on the objects they reach. The object's own active flag and its state in the hierarchy
 * are kept apart, and the downward searches test the latter.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/component.hpp"
#include "engine/world/transform.hpp"

namespace engine {

class Scene;

// A scene object: a name, tag, physics layer, active flag, its transform and its components.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    // Adds a component; outside a scene build it gets its creation steps inside this call.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        return static_cast<T&>(AddComponent(MakeComponent<T>(std::forward<A>(args)...)));
    }

    // The view points into components_, so adding a component can leave it dangling.
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

    // The dynamic_cast also matches classes derived from T, so asking for a base type gives the
    // first component of that kind, or null when there is none.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // Depth first from this object; inactive objects are skipped unless includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, its own components included.
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        // A child's branch is finished before its next sibling: with children A and B, and C under
        // A, the order is this object, A, C, B.
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // Starts at this object itself and, unlike the downward searches, ignores the active flags.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t != nullptr; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;

    // One vector is passed down the recursion, so matches land in it in visiting order.
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Null after construction, so scene() may be called only once this is set.
    Scene* scene_ = nullptr;
    // Points at the transform owned by components_, where the constructor puts it first.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
