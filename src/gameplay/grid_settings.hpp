#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A data asset: the size and spacing of a board's grid of cells.
struct GridSettings {
    static constexpr std::string_view kTypeName = "GridSettings";

    static void Reflect(engine::TypeBuilder<GridSettings>& type);

    std::int32_t Height = 0;  // rows, along the local Z axis
    std::int32_t Width = 0;   // columns, along the local X axis
    float XDistanceBtwnCells = 0;
    float ZDistanceBtwnCells = 0;
};
