/*
 * Enters the graphics types in a type registry. Assets are registered with a name and the function
 * that parses their file. Components are registered by type alone, with no name passed here;
 * ParticleSystem and MeshRenderer, for instance, declare theirs in the class through
 * ENGINE_TYPE_NAME. Rect goes in as a record, field by field.
 */
#include "engine/graphics/register.hpp"

#include "engine/base/rect.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/line_renderer.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/material_file.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/graphics/sprite.hpp"
#include "engine/graphics/sprite_file.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

void RegisterGraphicsTypes(TypeRegistry& registry) {
    // The rectangle is a plain value of the base, declared here with the sprite that holds one.
    registry.Record<Rect>("Rect")
        .Field<&Rect::x>("x")
        .Field<&Rect::y>("y")
        .Field<&Rect::width>("width")
        .Field<&Rect::height>("height");
    registry.Asset<Material>("Material", &ParseMaterialFile);
    registry.Asset<Sprite>("Sprite", &ParseSpriteFile);
    registry.Component<Camera>();
    registry.Component<MeshRenderer>();
    registry.Component<LineRenderer>();
    registry.Component<ParticleSystem>();
}

}  // namespace engine
