/*
 * Keeps a fixed set of piece objects on one floor and arranges them into whichever pattern is
 * asked for. The constructor creates every piece hidden under the floor, and Lay then only moves,
 * colours, shows or hides them, so the count given at construction limits how much of a pattern
 * can appear.
 */
#include "items/looks/floor_pattern.hpp"

#include <string>

#include "engine/graphics/material.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

void PatternPiece::Reflect(engine::TypeBuilder<PatternPiece>& type) {
    type.Field<&PatternPiece::Position>("Position")
        .Field<&PatternPiece::Scale>("Scale")
        .Field<&PatternPiece::Turn>("Turn")
        .Field<&PatternPiece::Color>("Color");
}

void FloorPattern::Reflect(engine::TypeBuilder<FloorPattern>& type) {
    type.Field<&FloorPattern::Pieces>("Pieces");
}

PatternPieces::PatternPieces(engine::Transform& floor, std::size_t count) {
    // One plain material for every piece: each takes its colour in its own instance, so the
    // pieces of all floors draw together.
    auto material = std::make_shared<engine::Material>(engine::Shaders::StandardLit);
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& object = floor.world().CreateObject(std::string(PieceName));
        object.transform().SetParent(&floor, false);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.castShadows = false;
        renderer.SetSharedMaterial(material);
        // Called for its effect: the piece's own material instance is asked for now, ahead of the
        // first colour change in Lay.
        renderer.material();
        object.SetActive(false);
        pieces_.emplace_back(&renderer);
    }
}

void PatternPieces::Lay(const FloorPattern* pattern) {
    // With 5 pieces made and a pattern of 3, pieces 0 to 2 are shown and 3 and 4 hidden. Pattern
    // entries beyond the number made are left out.
    const std::size_t shown = pattern != nullptr ? pattern->Pieces.size() : 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        engine::MeshRenderer* renderer = pieces_[i].Get();
        if (renderer == nullptr) {
            continue;
        }
        renderer->gameObject().SetActive(i < shown);
        // This also guards the null pattern: shown is then 0, so the pattern is never read below.
        if (i >= shown) {
            continue;
        }
        const PatternPiece& piece = pattern->Pieces[i];
        engine::Transform& transform = renderer->transform();
        transform.SetLocalPosition(piece.Position);
        transform.SetLocalEulerAngles({0, piece.Turn, 0});
        transform.SetLocalScale(piece.Scale);
        renderer->material().SetColor(piece.Color);
    }
}
