/*
 * Gives the label component its reflected fields and converts its text anchors to and from their
 * names.
 */
#include "engine/ui/text.hpp"

#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

namespace {

// Row by row in the enumerators' order; LayoutText relies on that same order when it splits an
// anchor's number into row and column.
constexpr EnumNames<TextAnchor, 9> kAnchorNames({"UpperLeft", "UpperCenter", "UpperRight",
                                                 "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                 "LowerLeft", "LowerCenter", "LowerRight"});

}  // namespace

std::string_view EnumName(TextAnchor anchor) {
    return kAnchorNames.Name(anchor);
}

bool ParseEnum(std::string_view name, TextAnchor& out) {
    return kAnchorNames.Parse(name, out);
}

void Text::Reflect(TypeBuilder<Text>& type) {
    type.Field<&Text::text>("text")
        .Field<&Text::color>("color")
        .Field<&Text::fontSize>("fontSize")
        .Field<&Text::alignment>("alignment");
}

}  // namespace engine
