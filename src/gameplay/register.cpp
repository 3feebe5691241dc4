/*
 * Enters the gameplay types in the registry it is given, the board settings as an asset and the
 * rest as components. It keeps no state of its own.
 */
#include "gameplay/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "gameplay/board_camera.hpp"
#include "gameplay/dance_floor.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/drag_hint.hpp"
#include "gameplay/grid_placer.hpp"
#include "gameplay/grid_settings.hpp"
#include "gameplay/merge_counter.hpp"
#include "gameplay/merge_player.hpp"
#include "gameplay/merge_pop.hpp"
#include "gameplay/platform.hpp"
#include "gameplay/target_mark.hpp"

void RegisterGameplayTypes(engine::TypeRegistry& registry) {
    // The asset is registered under an explicit name, while the components pass only their type.
    registry.Asset<GridSettings>(GridSettings::kTypeName);
    registry.Component<GridPlacer>();
    registry.Component<Platform>();
    registry.Component<DanceFloor>();
    registry.Component<Dancer>();
    registry.Component<MergePlayer>();
    registry.Component<BoardCamera>();
    registry.Component<DragHint>();
    registry.Component<MergeCounter>();
    registry.Component<TargetMark>();
    registry.Component<MergePop>();
}
