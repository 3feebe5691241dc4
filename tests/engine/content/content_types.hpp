/*
 * Declares the types that the loader tests fill from JSON. Their defaults differ from values used
 * in the test files, such as a width of 3 against 4, so a loaded value can be told from an
 * untouched one. RegisterTestTypes has to run on a registry before content that names these types
 * is loaded with it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/callback_list.hpp"
#include "engine/graphics/material.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

// Small content types for the loader tests: a data asset, a record, an enum and components that
// hold every kind of supported field.
namespace content_test {

// The order has to match the name table behind EnumName and ParseEnum.
enum class Dance { Idle, WaveDance, Spin };
std::string_view EnumName(Dance dance);
bool ParseEnum(std::string_view name, Dance& dance);

struct Grid {
    int width = 3;
    float cellSize = 1;
    static void Reflect(engine::TypeBuilder<Grid>& type);
};

struct Step {
    std::string name;
    int count = 0;
    engine::Vec2 offset;
    static void Reflect(engine::TypeBuilder<Step>& type);
};

class Dancer : public engine::Component {
public:
    // The name that JSON uses for this component, in component entries, overrides and listeners
    // alike.
    ENGINE_TYPE_NAME("Tests.Dancer")
    Dance danceType = Dance::Idle;
    float speed = 1;
    // Counts the calls of Clap, so a test can see how often listeners ran.
    int claps = 0;
    void Clap() { ++claps; }
    static void Reflect(engine::TypeBuilder<Dancer>& type);
};

class Platform : public engine::Component {
public:
    ENGINE_TYPE_NAME("Platform")
    engine::Ref<Dancer> dancer() const { return _dancer; }
    // References to objects, transforms and components are all written as {"ref": id} in JSON; the
    // type of the field settles which of them is meant.
    engine::Ref<engine::GameObject> _marker;
    engine::Ref<engine::Transform> _anchor;
    // Const because the asset is shared: fields that name the same path point to one Grid.
    std::shared_ptr<const Grid> _grid;
    std::shared_ptr<const engine::Material> _material;
    std::vector<Step> _steps;
    std::vector<engine::Ref<Platform>> _neighbours;
    engine::TemplateRef _spawn;
    engine::Color _tint;
    engine::Quat _turn;
    bool _lit = false;
    std::string _label;
    engine::CallbackList<> onClick;
    static void Reflect(engine::TypeBuilder<Platform>& type);

private:
    // Filled by the loader through Reflect; other code can only read it, by way of dancer().
    engine::Ref<Dancer> _dancer;
};

// A stand-in for the UI's rectangle transform, to load "rect" objects.
class Box : public engine::Transform {
public:
    ENGINE_TYPE_NAME("RectTransform")
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 sizeDelta{100, 100};
    static void Reflect(engine::TypeBuilder<Box>& type);
};

void RegisterTestTypes(engine::TypeRegistry& registry);

}  // namespace content_test
