/*
 * Gives the unlock type and the gift asset's fields their names, with one table serving both
 * directions of the enum.
 */
#include "items/gifts/gift_item_data.hpp"

#include "engine/base/enum_names.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::ItemSystems::GiftSystem {

namespace {

// The order follows the enumerators' values, UnlockToShop 0 and UnlockToUse 1, so a new type needs
// its name at the matching place.
constexpr engine::EnumNames<UnlockType, 2> kNames({"UnlockToShop", "UnlockToUse"});

}  // namespace

std::string_view EnumName(UnlockType type) {
    return kNames.Name(type);
}

bool ParseEnum(std::string_view name, UnlockType& out) {
    return kNames.Parse(name, out);
}

void GiftItemData::Reflect(engine::TypeBuilder<GiftItemData>& type) {
    type.Field<&GiftItemData::InventoryData>("InventoryData")
        .Field<&GiftItemData::UnlockType>("UnlockType")
        .Field<&GiftItemData::IncreaseValue>("IncreaseValue")
        .Field<&GiftItemData::CanBeBoosted>("CanBeBoosted")
        .Field<&GiftItemData::BoostValue>("BoostValue");
}

}  // namespace Templates::ItemSystems::GiftSystem
