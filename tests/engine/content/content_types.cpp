/*
 * Tells the engine's reflection which members of the test types content may name, and under which
 * keys. Each Reflect pairs member pointers with names as they appear in the JSON, and
 * RegisterTestTypes enters the types into a registry, through which the loader finds them. The
 * Dance enum goes to text and back through one table.
 */
#include "engine/content/content_types.hpp"

#include "engine/base/enum_names.hpp"

namespace content_test {

namespace {
// The names stand in the order of the enumerators. A new Dance needs its name at the same position
// and a higher count here.
constexpr engine::EnumNames<Dance, 3> kDances({"Idle", "WaveDance", "Spin"});
}

std::string_view EnumName(Dance dance) {
    return kDances.Name(dance);
}

bool ParseEnum(std::string_view name, Dance& dance) {
    return kDances.Parse(name, dance);
}

void Grid::Reflect(engine::TypeBuilder<Grid>& type) {
    type.Field<&Grid::width>("width").Field<&Grid::cellSize>("cellSize");
}

void Step::Reflect(engine::TypeBuilder<Step>& type) {
    type.Field<&Step::name>("name").Field<&Step::count>("count").Field<&Step::offset>("offset");
}

void Dancer::Reflect(engine::TypeBuilder<Dancer>& type) {
    // claps is not listed, so content cannot set it. Clap is listed as a method so that a listener
    // in JSON can call it by name.
    type.Field<&Dancer::danceType>("danceType")
        .Field<&Dancer::speed>("speed")
        .Method<&Dancer::Clap>("Clap");
}

void Platform::Reflect(engine::TypeBuilder<Platform>& type) {
    // _dancer is private; it can be named here because Reflect is a member of Platform.
    type.Field<&Platform::_dancer>("_dancer")
        .Field<&Platform::_marker>("_marker")
        .Field<&Platform::_anchor>("_anchor")
        .Field<&Platform::_grid>("_grid")
        .Field<&Platform::_material>("_material")
        .Field<&Platform::_steps>("_steps")
        .Field<&Platform::_neighbours>("_neighbours")
        .Field<&Platform::_spawn>("_spawn")
        .Field<&Platform::_tint>("_tint")
        .Field<&Platform::_turn>("_turn")
        .Field<&Platform::_lit>("_lit")
        .Field<&Platform::_label>("_label")
        .Field<&Platform::onClick>("onClick");
}

void Box::Reflect(engine::TypeBuilder<Box>& type) {
    type.Field<&Box::anchorMin>("anchorMin").Field<&Box::sizeDelta>("sizeDelta");
}

void RegisterTestTypes(engine::TypeRegistry& registry) {
    // The asset and the record get their content names here, so Grid is "GridSettings" in JSON.
    // The components pass none, as theirs come from ENGINE_TYPE_NAME.
    registry.Asset<Grid>("GridSettings");
    registry.Record<Step>("Step");
    registry.Component<Dancer>();
    registry.Component<Platform>();
    registry.Component<Box>();
}

}  // namespace content_test
