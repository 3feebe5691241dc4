/*
 * Registers the looks' data types under their kTypeName, FloorPattern as an asset and the others
 * as records, and EquippedLooks as a component.
 */
#include "items/looks/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/looks/equipped_looks.hpp"

void RegisterLooksTypes(engine::TypeRegistry& registry) {
    registry.Record<OutfitLook>(OutfitLook::kTypeName);
    registry.Record<FloorLook>(FloorLook::kTypeName);
    registry.Record<PatternPiece>(PatternPiece::kTypeName);
    registry.Asset<FloorPattern>(FloorPattern::kTypeName);
    registry.Component<EquippedLooks>();
}
