/*
 * Gives SomeType its text form and describes the fields of SomeData and SomeClass to the
 * reflection builder. Both enum functions share one table, so writing and reading a name cannot
 * drift apart.
 */
#include "demos/some_class.hpp"

#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"

namespace {

// Entries follow the enum's values: Type1 is 0, Type2 is 1.
constexpr engine::EnumNames<SomeType, 2> kSomeTypes({"Type1", "Type2"});

}  // namespace

std::string_view EnumName(SomeType type) {
    return kSomeTypes.Name(type);
}
bool ParseEnum(std::string_view name, SomeType& out) {
    return kSomeTypes.Parse(name, out);
}

void SomeData::Reflect(engine::TypeBuilder<SomeData>& type) {
    type.Field<&SomeData::someInt>("someInt")
        .Field<&SomeData::someGameObject>("someGameObject")
        .Field<&SomeData::someType>("someType");
}

void SomeClass::Reflect(engine::TypeBuilder<SomeClass>& type) {
    type.Field<&SomeClass::someDataList>("someDataList")
        .Field<&SomeClass::gameObjectsArray>("gameObjectsArray");
}
