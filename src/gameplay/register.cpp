#include "gameplay/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "gameplay/board_camera.hpp"
#include "gameplay/dance_floor.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/drag_hint.hpp"
#include "gameplay/grid_placer.hpp"
#include "gameplay/grid_settings.hpp"
#include "gameplay/merge_player.hpp"
#include "gameplay/platform.hpp"

void GridSettings::Reflect(engine::TypeBuilder<GridSettings>& type) {
    type.Field<&GridSettings::Height>("Height")
        .Field<&GridSettings::Width>("Width")
        .Field<&GridSettings::XDistanceBtwnCells>("XDistanceBtwnCells")
        .Field<&GridSettings::ZDistanceBtwnCells>("ZDistanceBtwnCells");
}

void GridPlacer::Reflect(engine::TypeBuilder<GridPlacer>& type) {
    type.Field<&GridPlacer::_gridSettings>("_gridSettings").Field<&GridPlacer::_cells>("_cells");
}

void Platform::Reflect(engine::TypeBuilder<Platform>& type) {
    type.Field<&Platform::_renderer>("_renderer").Field<&Platform::_mergeEffect>("_mergeEffect");
}

void Dancer::Reflect(engine::TypeBuilder<Dancer>& type) {
    type.Field<&Dancer::danceType>("danceType")
        .Field<&Dancer::_animator>("_animator")
        .Field<&Dancer::_renderers>("_renderers");
}

void MergePlayer::Reflect(engine::TypeBuilder<MergePlayer>& type) {
    type.Field<&MergePlayer::_platformsList>("_platformsList");
}

void RegisterGameplayTypes(engine::TypeRegistry& registry) {
    registry.Asset<GridSettings>(GridSettings::kTypeName);
    registry.Component<GridPlacer>();
    registry.Component<Platform>();
    registry.Component<DanceFloor>();
    registry.Component<Dancer>();
    registry.Component<MergePlayer>();
    registry.Component<BoardCamera>();
    registry.Component<DragHint>();
}
