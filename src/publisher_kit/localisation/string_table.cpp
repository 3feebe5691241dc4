/*
 * Describes the string table record to reflection, which binds its members to the names used in
 * the JSON.
 */
#include "publisher_kit/localisation/string_table.hpp"

#include "engine/reflection/reflection.hpp"

namespace Quilvex::GameUtils {

void StringTable::Reflect(engine::TypeBuilder<StringTable>& type) {
    type.Field<&StringTable::language>("language")
        .Field<&StringTable::name>("name")
        .Field<&StringTable::strings>("strings");
}

}  // namespace Quilvex::GameUtils
