#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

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

// The per-frame steps a component may have; the frame calls each step only on the components
// whose type overrides it.
namespace FrameSteps {
inline constexpr std::uint8_t Update = 1;
inline constexpr std::uint8_t FixedUpdate = 2;
inline constexpr std::uint8_t LateUpdate = 4;
inline constexpr std::uint8_t All = Update | FixedUpdate | LateUpdate;
}  // namespace FrameSteps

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

    // The frame steps this component's type overrides; every step when the type was not known
    // where the component was made.
    std::uint8_t frameSteps() const { return frameSteps_; }

private:
    friend class World;
    friend class GameObject;
    template <class T, class... A>
    friend std::unique_ptr<T> MakeComponent(A&&... args);

    GameObject* gameObject_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool startQueued_ = false;
    std::uint8_t frameSteps_ = FrameSteps::All;
};

// Whether T leaves a step as the empty one it inherits (an override T cannot name from here
// counts as a step of its own).
template <class T>
constexpr bool kInheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
};
template <class T>
constexpr bool kInheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
};

template <class T>
constexpr std::uint8_t FrameStepsOf() {
    return static_cast<std::uint8_t>((kInheritsUpdate<T> ? 0 : FrameSteps::Update) |
                                     (kInheritsFixedUpdate<T> ? 0 : FrameSteps::FixedUpdate) |
                                     (kInheritsLateUpdate<T> ? 0 : FrameSteps::LateUpdate));
}

// A new component of type T that knows which frame steps its type has.
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    static_cast<Component&>(*component).frameSteps_ = FrameStepsOf<T>();
    return component;
}

}  // namespace engine
