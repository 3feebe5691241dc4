#include "items/gifts/content_rules.hpp"

#include <set>
#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/world/world.hpp"
#include "items/gifts/gifts_queue.hpp"
#include "items/shop/shop.hpp"

namespace Templates {

namespace {

using ItemSystems::GiftSystem::GiftsQueue;
using ItemSystems::ShopSystem::Shop;

std::set<std::string> CatalogueNames(engine::World& world) {
    std::set<std::string> names;
    for (Shop* shop : world.FindObjectsOfType<Shop>()) {
        for (const auto& group : shop->_itemsGroups) {
            if (!group) {
                continue;
            }
            for (const auto& item : group->Items) {
                if (item && item->InventoryData) {
                    names.insert(item->InventoryData->Name);
                }
            }
        }
    }
    return names;
}

void CheckGifts(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    const std::set<std::string> catalogue = CatalogueNames(scene.world);
    for (GiftsQueue* queue : scene.world.FindObjectsOfType<GiftsQueue>()) {
        const std::string where = scene.file + ": gifts \"" + queue->gameObject().name() + "\": ";
        for (std::size_t i = 0; i < queue->_receivingQueue.size(); ++i) {
            const auto& gift = queue->_receivingQueue[i];
            if (!gift || !gift->InventoryData) {
                problems.push_back(where + "gift " + std::to_string(i) +
                                   " has no inventory declaration");
            } else if (!catalogue.contains(gift->InventoryData->Name)) {
                problems.push_back(where + "gift " + std::to_string(i) + " gives \"" +
                                   gift->InventoryData->Name +
                                   "\", which is not in the shop catalogue");
            }
        }
    }
}

}  // namespace

void RegisterGiftsRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckGifts);
}

}  // namespace Templates
