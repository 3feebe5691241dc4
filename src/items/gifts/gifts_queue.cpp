/*
 * Turns the authored declarations into run-time gifts on first use and finds the one to earn next.
 * Next and IsAllReceived share the list that Items builds once, so later changes to
 * _receivingQueue do not reach it.
 */
#include "items/gifts/gifts_queue.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/inventory/item_errors.hpp"

namespace Templates::ItemSystems::GiftSystem {

void GiftsQueue::Reflect(engine::TypeBuilder<GiftsQueue>& type) {
    type.Field<&GiftsQueue::_receivingQueue>("_receivingQueue");
}

std::vector<GiftItem>& GiftsQueue::Items() {
    if (!_items) {
        InitializeItems();
    }
    return *_items;
}

void GiftsQueue::InitializeItems() {
    // Two entries of one item share their stored values; nothing checks for that.
    std::vector<GiftItem> items;
    items.reserve(_receivingQueue.size());
    for (const GiftItemDataPtr& data : _receivingQueue) {
        items.emplace_back(data);
    }
    // Assigned only when complete: if a declaration makes GiftItem's constructor throw, _items
    // stays empty and the next call builds again.
    _items = std::move(items);
}

GiftItem& GiftsQueue::Next() {
    for (GiftItem& gift : Items()) {
        if (!gift.IsReceived()) {
            return gift;
        }
    }
    // Reached when the queue is empty or every gift is received, the same cases in which
    // IsAllReceived answers true.
    throw NoMatchingElement();
}

bool GiftsQueue::IsAllReceived() {
    for (const GiftItem& gift : Items()) {
        if (!gift.IsReceived()) {
            return false;
        }
    }
    return true;
}

}  // namespace Templates::ItemSystems::GiftSystem
