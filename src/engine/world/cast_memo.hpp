#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "engine/world/component.hpp"

namespace engine {

// Remembers, per pair of a component's dynamic type and a wanted type, whether the one is the
// other, so that type queries over every component (found by type each frame) do not pay a
// dynamic_cast for each. A small table of recent pairs that a new pair overwrites: a miss only
// costs the dynamic_cast it replaces, and nothing is ever allocated.
class CastMemo {
public:
    template <class T>
    T* Cast(Component* component) {
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
            const std::type_info* from = &typeid(*component);
            const std::type_info* to = &typeid(T);
            Entry& entry = entries_[Slot(from, to)];
            if (entry.from == from && entry.to == to) {
                return entry.is ? static_cast<T*>(component) : nullptr;
            }
            T* cast = dynamic_cast<T*>(component);
            entry = {from, to, cast != nullptr};
            return cast;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

private:
    struct Entry {
        const std::type_info* from = nullptr;
        const std::type_info* to = nullptr;
        bool is = false;
    };
    static constexpr std::size_t kSlots = 256;

    static std::size_t Slot(const void* from, const void* to) {
        const auto a = reinterpret_cast<std::uintptr_t>(from);
        const auto b = reinterpret_cast<std::uintptr_t>(to);
        return static_cast<std::size_t>(((a >> 4) ^ (b >> 4) * 31u) & (kSlots - 1));
    }

    std::array<Entry, kSlots> entries_{};
};

}  // namespace engine
