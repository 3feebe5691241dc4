/*
 * Makes the gift asset, under its kTypeName, and the queue component known to the type registry.
 */
#include "items/gifts/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/gifts/gifts_queue.hpp"

namespace Templates {

void RegisterGiftsTypes(engine::TypeRegistry& registry) {
    using namespace ItemSystems::GiftSystem;
    registry.Asset<GiftItemData>(GiftItemData::kTypeName);
    registry.Component<GiftsQueue>();
}

}  // namespace Templates
