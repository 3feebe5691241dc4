#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/base/type_name.hpp"
#include "engine/world/world.hpp"

namespace Templates::Tools {

// A value bound to a key of the preference store; the store is the only copy, read and written
// through on every access. Integers, bools (stored as 1 or 0) and strings are supported.
template <class T>
class PlayerPrefsProperty {
public:
    PlayerPrefsProperty(std::string key, T defaultValue)
        : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {
        // The key's room in the store is made now, with the scene, so play writes it freely.
        if (engine::World* world = engine::World::TryCurrent()) {
            world->prefs().Reserve(_key);
        }
    }

    T Value() const { return Load(); }
    void SetValue(const T& value) { Save(value); }

private:
    static engine::PrefsStore& Store() { return engine::World::Current().prefs(); }

    T Load() const {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return Store().GetInt(_key, _defaultValue);
        } else if constexpr (std::is_same_v<T, bool>) {
            return Store().GetInt(_key, _defaultValue ? 1 : 0) == 1;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Store().GetString(_key, _defaultValue);
        } else {
            throw Unsupported();
        }
    }

    void Save(const T& value) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            Store().SetInt(_key, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            Store().SetInt(_key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::string>) {
            Store().SetString(_key, value);
        } else {
            throw Unsupported();
        }
    }

    static engine::NotImplementedError Unsupported() {
        return engine::NotImplementedError(
            engine::Format("Not implemented for type {0}", engine::TypeNameOf<T>()));
    }

    std::string _key;
    T _defaultValue;
};

}  // namespace Templates::Tools
