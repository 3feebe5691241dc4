#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/singleton.hpp"
#include "items/gifts/gift_item.hpp"

namespace Templates::ItemSystems::GiftSystem {

// The gifts in the order they are earned; the current gift is the first one not yet received.
class GiftsQueue : public Singleton<GiftsQueue> {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.GiftSystem.GiftsQueue")

    std::vector<GiftItemDataPtr> _receivingQueue;

    GiftItem& Next();
    bool IsAllReceived();

    static void Reflect(engine::TypeBuilder<GiftsQueue>& type);

private:
    std::vector<GiftItem>& Items();
    void InitializeItems();

    std::optional<std::vector<GiftItem>> _items;
};

}  // namespace Templates::ItemSystems::GiftSystem
