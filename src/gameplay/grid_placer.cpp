/*
 * Spreads the listed transforms over a grid on their parent's XZ plane when the component is
 * created, taking size and spacing from the settings asset.
 */
#include "gameplay/grid_placer.hpp"

#include <cstddef>

#include "core/required.hpp"
#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"

void GridPlacer::PlaceCells() {
    const GridSettings& settings = Templates::Required(_gridSettings, kTypeName, "_gridSettings");
    const std::int32_t width = settings.Width;
    const std::int32_t height = settings.Height;
    const float dx = settings.XDistanceBtwnCells;
    const float dz = settings.ZDistanceBtwnCells;
    // Tested before the cell list, so an empty list is an error only when the grid has places to
    // fill.
    if (width <= 0 || height <= 0) {
        return;
    }
    // The clamp below has no cell to land on, so the grid stops before it moves anything.
    if (_cells.empty()) {
        throw engine::OutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (Parameter 'index')");
    }

    // Half a step in from the edge centres the columns on zero: width 4 and dx 2 give 1 - 4 = -3,
    // so x runs -3, -1, 1, 3.
    const float firstX = dx * 0.5f + (-static_cast<float>(width) * 0.5f) * dx;
    const float firstZ = dz * 0.5f + (-static_cast<float>(height) * 0.5f) * dz;
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(_cells.size()) - 1;
    std::ptrdiff_t index = -1;
    float z = firstZ;
    for (std::int32_t row = 0; row < height; ++row, z += dz) {
        float x = firstX;
        for (std::int32_t column = 0; column < width; ++column, x += dx) {
            // Stops at the last cell: with three cells in a 2 by 2 grid, the third is placed twice
            // and ends in the fourth place.
            index = index + 1 > last ? last : index + 1;
            Templates::Required(_cells[static_cast<std::size_t>(index)], kTypeName, "_cells")
                .SetLocalPosition({x, 0, z});
        }
    }
}

void GridPlacer::Reflect(engine::TypeBuilder<GridPlacer>& type) {
    type.Field<&GridPlacer::_gridSettings>("_gridSettings").Field<&GridPlacer::_cells>("_cells");
}
