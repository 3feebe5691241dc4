#pragma once

#include <cstdint>
#include <string>

#include "core/player_prefs_property.hpp"
#include "items/gifts/gift_item_data.hpp"

namespace Templates::ItemSystems::GiftSystem {

// The run-time side of one gift: its progress in percent and whether it has been received, kept
// in the preference store under the item's name. Reaching 100 receives it and unlocks its item.
class GiftItem {
public:
    // What the gift panel is to offer next.
    enum class GiftStatus : std::int32_t {
        UnlockedToUse = 0,
        UnlockedToShop = 1,
        UnlockedToShopForOneVideo = 2,
        LockedCanBeBoosted = 3,
        LockedCanNotBeBoosted = 4
    };

    explicit GiftItem(GiftItemDataPtr giftData);

    const std::string& Name() const { return _giftData->InventoryData->Name; }
    const engine::SpritePtr& Icon() const { return _giftData->InventoryData->Icon; }
    GiftSystem::UnlockType UnlockType() const { return _giftData->UnlockType; }
    std::int32_t IncreaseValue() const { return _giftData->IncreaseValue; }
    bool CanBeBoosted() const { return _giftData->CanBeBoosted; }
    std::int32_t BoostValue() const { return _giftData->BoostValue; }

    std::int32_t ReceiveProgress() const { return _receiveProgress.Value(); }
    bool IsReceived() const { return _isReceived.Value(); }

    void IncreaseProgress(std::int32_t value);
    void IncreaseProgress() { IncreaseProgress(IncreaseValue()); }
    void BoostProgress() { IncreaseProgress(BoostValue()); }

    GiftStatus CurrentStatus() const;

private:
    void TryReceive();
    bool IsReceiveProgressReached() const { return ReceiveProgress() >= 100; }

    GiftItemDataPtr _giftData;
    Tools::PlayerPrefsProperty<std::int32_t> _receiveProgress;
    Tools::PlayerPrefsProperty<bool> _isReceived;
};

std::string_view EnumName(GiftItem::GiftStatus status);
bool ParseEnum(std::string_view name, GiftItem::GiftStatus& out);

}  // namespace Templates::ItemSystems::GiftSystem
