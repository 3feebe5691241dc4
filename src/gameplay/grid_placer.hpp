#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "engine/world/transform.hpp"
#include "gameplay/grid_settings.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Lays a board's cells out in a grid centred on their parent's origin, row by row.
class GridPlacer : public engine::Component {
public:
    ENGINE_TYPE_NAME("GridPlacer")

    // Set in the editor.
    std::shared_ptr<const GridSettings> _gridSettings;
    std::vector<engine::Ref<engine::Transform>> _cells;

    std::span<const engine::Ref<engine::Transform>> Cells() const { return _cells; }
    void PlaceCells();

    static void Reflect(engine::TypeBuilder<GridPlacer>& type);
    void OnCreate() override { PlaceCells(); }
};
