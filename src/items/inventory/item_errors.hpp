#pragma once

#include <string>
#include <string_view>

#include "engine/base/errors.hpp"

namespace Templates::ItemSystems {

// The errors of the item maps and lists, in one wording for the inventory, the shop and the gifts.
inline engine::KeyNotFoundError MissingKey(std::string_view name) {
    return engine::KeyNotFoundError("The given key '" + std::string(name) +
                                    "' was not present in the dictionary.");
}

inline engine::ArgumentError DuplicateKey(std::string_view name) {
    return engine::ArgumentError("An item with the same key has already been added. Key: " +
                                 std::string(name));
}

inline engine::NoMatchError NoMatchingElement() {
    return engine::NoMatchError("Sequence contains no matching element");
}

}  // namespace Templates::ItemSystems
