#pragma once

#include <string>
#include <typeindex>

#include "engine/base/errors.hpp"
#include "engine/base/type_name.hpp"
#include "engine/world/component.hpp"
#include "engine/world/world.hpp"

namespace Templates {

// The look-up behind both singleton bases: the cached component while it lives, otherwise the
// first T on an active object of the loaded scenes, cached under the base's own slot.
template <class T>
T& FindSceneSingleton(std::type_index base) {
    engine::World& world = engine::World::Current();
    engine::Ref<engine::Component>& slot = world.SingletonSlot(base);
    if (engine::Component* cached = slot.Get()) {
        return static_cast<T&>(*cached);
    }
    // The first match is kept and the others only counted, so a look-up in play builds no list.
    T* first = nullptr;
    std::size_t count = 0;
    world.ForEachObjectOfType<T>([&](T& candidate) {
        if (count++ == 0) {
            first = &candidate;
        }
    });
    if (count > 1) {
        world.log().Error("В сцене найдено несколько синглтонов.");
    }
    const std::string_view name = engine::TypeNameOf<T>();
    if (first == nullptr) {
        throw engine::InvalidOperationError("В сцене не найдено синглтона " + std::string(name));
    }
    world.log().Info("Set component {0} in {1} GameObject as {2} Singleton.", name,
                     first->gameObject().name(), name);
    slot = engine::Ref<engine::Component>(first);
    return *first;
}

// The base of a component of which a scene holds one, reached through Instance().
template <class T>
class Singleton : public engine::Component {
public:
    static T& Instance() { return FindSceneSingleton<T>(typeid(Singleton<T>)); }
};

}  // namespace Templates

namespace ObjectPoolerSingleton {

// The object pooler's own copy of the singleton base; it behaves exactly like Singleton<T>.
template <class T>
class PoolerSingleton : public engine::Component {
public:
    static T& Instance() { return Templates::FindSceneSingleton<T>(typeid(PoolerSingleton<T>)); }
};

}  // namespace ObjectPoolerSingleton
