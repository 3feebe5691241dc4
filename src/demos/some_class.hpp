/*
 * Declares a record, an enum and a component that together give reflection a number, an object
 * reference, an enum and lists of records and references. The component overrides no engine
 * callback; its Reflect only names the two lists.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Serialisable data without behaviour, for the inspector to show.
enum class SomeType : std::int32_t { Type1 = 0, Type2 = 1 };

std::string_view EnumName(SomeType type);
bool ParseEnum(std::string_view name, SomeType& out);

struct SomeData {
    // Passed to the registry when SomeData is registered as a record.
    static constexpr std::string_view kTypeName = "SomeData";

    std::int32_t someInt = 0;
    engine::Ref<engine::GameObject> someGameObject;
    SomeType someType = SomeType::Type1;

    static void Reflect(engine::TypeBuilder<SomeData>& type);
};

class SomeClass : public engine::Component {
public:
    ENGINE_TYPE_NAME("SomeClass")

    std::vector<SomeData> someDataList;
    std::vector<engine::Ref<engine::GameObject>> gameObjectsArray;

    static void Reflect(engine::TypeBuilder<SomeClass>& type);
};
