#pragma once

#include <cstdint>
#include <string_view>

#include "engine/world/object.hpp"
#include "engine/world/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Declares a component's dotted full name, as in "Templates.Observer"; types of the global
// namespace use their plain name.
#define ENGINE_TYPE_NAME(dotted)                          \
    static constexpr std::string_view kTypeName = dotted; \
    std::string_view TypeName() const override {          \
        return kTypeName;                                 \
    }

// A part of a scene object with the engine's lifecycle steps. OnCreate runs the first time the
// object is active; OnEnable and OnDisable follow the component's effective enabled state; OnStart
// runs before the component's first frame.
class Component : public Object {
public:
    virtual std::string_view TypeName() const = 0;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }
    // Rises with every component the world takes in: services that keep their own lists of
    // components (the colliders of physics) keep them in creation order by it.
    std::uint64_t creationOrder() const { return creationOrder_; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool startQueued_ = false;
};

}  // namespace engine
