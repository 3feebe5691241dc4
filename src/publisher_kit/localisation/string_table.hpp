#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Quilvex::GameUtils {

// One language's texts, read from its JSON record: its code, its own name for the settings
// panel, and every text the player reads, keyed by string id.
struct StringTable {
    static constexpr std::string_view kTypeName = "Quilvex.GameUtils.StringTable";

    std::string language;
    std::string name;
    // Looked up by string_view, so that finding a text allocates nothing.
    std::map<std::string, std::string, std::less<>> strings;

    static void Reflect(engine::TypeBuilder<StringTable>& type);
};

}  // namespace Quilvex::GameUtils
