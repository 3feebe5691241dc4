/*
 * Takes one gift from locked to received and passes the result on to the shop and the inventory.
 * Steps and boosts both arrive through IncreaseProgress, which stores the new sum before
 * TryReceive tests it. Receiving stores the flag, raises the event and then unlocks the item by
 * its name. CurrentStatus reads the same stored flag and asks the shop only about a received gift
 * of the UnlockToShop kind.
 */
#include "items/gifts/gift_item.hpp"

#include "core/observer.hpp"
#include "engine/base/enum_names.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/saturating.hpp"
#include "items/inventory/inventory.hpp"
#include "items/shop/shop.hpp"

namespace Templates::ItemSystems::GiftSystem {

namespace {

using InventorySystem::Inventory;
using ShopSystem::Shop;

// The names follow the enumerators' values from 0 to 4.
constexpr engine::EnumNames<GiftItem::GiftStatus, 5> kStatusNames(
    {"UnlockedToUse", "UnlockedToShop", "UnlockedToShopForOneVideo", "LockedCanBeBoosted",
     "LockedCanNotBeBoosted"});

// The constructor calls this for its preference keys, so a gift without a declaration throws
// there, and Name() and Icon() can follow both pointers unchecked.
const std::string& ItemName(const GiftItemDataPtr& data) {
    if (!data || !data->InventoryData) {
        throw engine::NullReferenceError("A gift declaration has no InventoryData");
    }
    return data->InventoryData->Name;
}

}  // namespace

std::string_view EnumName(GiftItem::GiftStatus status) {
    return kStatusNames.Name(status);
}

bool ParseEnum(std::string_view name, GiftItem::GiftStatus& out) {
    return kStatusNames.Parse(name, out);
}

// An item named Hat gets the keys HatReceiveProgress and HatIsReceived. The keys read the member
// _giftData, which must stay declared before the two properties so that it is set first.
GiftItem::GiftItem(GiftItemDataPtr giftData)
    : _giftData(std::move(giftData)),
      _receiveProgress(ItemName(_giftData) + "ReceiveProgress", 0),
      _isReceived(ItemName(_giftData) + "IsReceived", false) {}

void GiftItem::IncreaseProgress(std::int32_t value) {
    // Progress has no cap beyond the integer's own; anything from 100 up counts as reached.
    _receiveProgress.SetValue(engine::SaturatingAdd(ReceiveProgress(), value));
    TryReceive();
}

// From a progress of 90 a step of 15 stores 105 and receives the gift. Further steps come through
// here again: the event is not raised a second time, but the unlock calls are repeated.
void GiftItem::TryReceive() {
    if (!IsReceiveProgressReached()) {
        return;
    }
    const bool fresh = !IsReceived();
    // The flag comes first, so a gift whose item the catalogue lacks still counts as received.
    _isReceived.SetValue(true);
    if (Observer* hub = fresh ? Observer::Find() : nullptr) {
        hub->OnGiftReceived.Raise();
    }
    switch (UnlockType()) {
        case UnlockType::UnlockToUse:
            Shop::Instance().GetItem(Name()).UnlockToShop();
            Inventory::Instance().GetItem(Name()).UnlockToUse();
            break;
        case UnlockType::UnlockToShop:
            Shop::Instance().GetItem(Name()).UnlockToShop();
            break;
    }
}

GiftItem::GiftStatus GiftItem::CurrentStatus() const {
    if (!IsReceived()) {
        // A gift not yet received is judged by whether it may be boosted, whatever its progress.
        return CanBeBoosted() ? GiftStatus::LockedCanBeBoosted : GiftStatus::LockedCanNotBeBoosted;
    }
    switch (UnlockType()) {
        case UnlockType::UnlockToUse:
            return GiftStatus::UnlockedToUse;
        case UnlockType::UnlockToShop:
            return Shop::Instance().GetItem(Name()).IsPriceEqualsOneVideo()
                       ? GiftStatus::UnlockedToShopForOneVideo
                       : GiftStatus::UnlockedToShop;
    }
    throw engine::Error("Not specified type.");
}

}  // namespace Templates::ItemSystems::GiftSystem
