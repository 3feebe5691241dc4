#include "progress/progress_types.hpp"

#include <array>

#include "engine/base/enum_names.hpp"

namespace {

constexpr std::array<std::string_view, 2> kFillDirections{"Original", "Reverted"};
constexpr std::array<std::string_view, 2> kVisualBehaviours{"SameAsActual",
                                                            "InvertedRelativeToActual"};
constexpr std::array<std::string_view, 3> kSmoothTypes{"None", "VisuallyOnly",
                                                       "ActuallyAndVisually"};

template <class E, std::size_t N>
std::string_view NameIn(const std::array<std::string_view, N>& names, E value) {
    auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

}  // namespace

std::string_view EnumName(FillDirection value) {
    return NameIn(kFillDirections, value);
}
std::string_view EnumName(VisualBehaviour value) {
    return NameIn(kVisualBehaviours, value);
}
std::string_view EnumName(SmoothType value) {
    return NameIn(kSmoothTypes, value);
}

bool ParseEnum(std::string_view name, FillDirection& out) {
    return engine::ParseEnumName(kFillDirections, name, out);
}
bool ParseEnum(std::string_view name, VisualBehaviour& out) {
    return engine::ParseEnumName(kVisualBehaviours, name, out);
}
bool ParseEnum(std::string_view name, SmoothType& out) {
    return engine::ParseEnumName(kSmoothTypes, name, out);
}
