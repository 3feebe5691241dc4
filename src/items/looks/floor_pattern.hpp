#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/object.hpp"

namespace engine {
class MeshRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// One piece of a floor pattern: a thin box in the unit square of its floor's top face (x and z
// from -0.5 to 0.5 of the floor's own size), turned about the vertical by Turn degrees.
struct PatternPiece {
    static constexpr std::string_view kTypeName = "PatternPiece";

    engine::Vec3 Position;
    engine::Vec3 Scale = engine::Vec3::One();
    float Turn = 0;
    engine::Color Color = engine::Color::White();

    static void Reflect(engine::TypeBuilder<PatternPiece>& type);
};

// A data asset: the pieces a floor style lays over a tile or the stage.
struct FloorPattern {
    static constexpr std::string_view kTypeName = "FloorPattern";

    std::vector<PatternPiece> Pieces;

    static void Reflect(engine::TypeBuilder<FloorPattern>& type);
};

// The pieces lying on one floor, made once with the level: laying another pattern moves and
// colours them and hides the ones it does not need, so that an equip in play allocates nothing.
class PatternPieces {
public:
    static constexpr std::string_view PieceName = "Floor Pattern Piece";

    PatternPieces(engine::Transform& floor, std::size_t count);

    // Shows the pattern's pieces, as many as were made; null hides them all.
    void Lay(const FloorPattern* pattern);

private:
    std::vector<engine::Ref<engine::MeshRenderer>> pieces_;
};
