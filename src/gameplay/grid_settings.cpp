/*
 * Registers the grid's size and spacing with the reflection builder, each under the same name as
 * its member.
 */
#include "gameplay/grid_settings.hpp"

#include "engine/reflection/reflection.hpp"

void GridSettings::Reflect(engine::TypeBuilder<GridSettings>& type) {
    type.Field<&GridSettings::Height>("Height")
        .Field<&GridSettings::Width>("Width")
        .Field<&GridSettings::XDistanceBtwnCells>("XDistanceBtwnCells")
        .Field<&GridSettings::ZDistanceBtwnCells>("ZDistanceBtwnCells");
}
