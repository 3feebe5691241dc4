/*
 * Turns the three enums of bar settings into text names and back, through one constant name table
 * per enum. EnumName and ParseEnum are overloaded by enum type and share that table, so a name
 * that is written out is spelled as the one that is read.
 */
#include "progress/progress_types.hpp"

#include "engine/base/enum_names.hpp"

namespace {

// Names stand in the order of the enumerators' values, here Original for 0 and Reverted for 1.
constexpr engine::EnumNames<FillDirection, 2> kFillDirections({"Original", "Reverted"});
constexpr engine::EnumNames<VisualBehaviour, 2> kVisualBehaviours({"SameAsActual",
                                                                   "InvertedRelativeToActual"});
constexpr engine::EnumNames<SmoothType, 3> kSmoothTypes({"None", "VisuallyOnly",
                                                         "ActuallyAndVisually"});

}  // namespace

std::string_view EnumName(FillDirection value) {
    return kFillDirections.Name(value);
}
std::string_view EnumName(VisualBehaviour value) {
    return kVisualBehaviours.Name(value);
}
std::string_view EnumName(SmoothType value) {
    return kSmoothTypes.Name(value);
}

bool ParseEnum(std::string_view name, FillDirection& out) {
    return kFillDirections.Parse(name, out);
}
bool ParseEnum(std::string_view name, VisualBehaviour& out) {
    return kVisualBehaviours.Parse(name, out);
}
bool ParseEnum(std::string_view name, SmoothType& out) {
    return kSmoothTypes.Parse(name, out);
}
