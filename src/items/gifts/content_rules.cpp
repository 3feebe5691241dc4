/*
 * Reports mistakes in authored gifts as lines of text and leaves the content itself alone. One
 * rule reads the numbers of each gift asset in the library; the other needs a scene, since whether
 * a gift's item is sold depends on the shops found there. Both append to the caller's list and
 * carry on after a problem, so one run can report several.
 */
#include "items/gifts/content_rules.hpp"

#include <set>
#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/content/written_content.hpp"
#include "engine/world/world.hpp"
#include "items/gifts/gift_item_data.hpp"
#include "items/gifts/gifts_queue.hpp"
#include "items/shop/shop.hpp"

namespace Templates {

namespace {

using ItemSystems::GiftSystem::GiftsQueue;
using ItemSystems::ShopSystem::Shop;

// Names from all shops of the scene go into one set, so an item sold by any of them counts.
// Missing groups, items and declarations add no name and are passed over without a report.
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
            // This test comes first because the next branch reads the name through both pointers.
            // Gifts are numbered from 0, so the first entry of the queue is reported as gift 0.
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

// A negative step takes a gift's progress back, and a boost that adds nothing (or takes away)
// sells the player a video for no progress.
void CheckSteps(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    using ItemSystems::GiftSystem::GiftItemData;
    engine::ForEachAsset<GiftItemData>(
        library, [&problems](const std::string& file, const GiftItemData& gift) {
            const std::string where = file + ": " + std::string(GiftItemData::kTypeName) + ": ";
            if (gift.IncreaseValue < 0) {
                problems.push_back(where + "field \"IncreaseValue\": the step " +
                                   std::to_string(gift.IncreaseValue) +
                                   " is negative, so the gift's progress would go back");
            }
            // The boost is judged only where boosting is on: with CanBeBoosted false the default
            // of 0 passes, with it true 0 is reported and 1 passes.
            if (gift.CanBeBoosted && gift.BoostValue <= 0) {
                problems.push_back(where +
                                   "field \"BoostValue\": a gift that can be boosted needs a "
                                   "positive boost, not " +
                                   std::to_string(gift.BoostValue));
            }
        });
}

}  // namespace

void RegisterGiftsRules(engine::ContentValidator& validator) {
    validator.AddRule(&CheckSteps);
    validator.AddSceneRule(&CheckGifts);
}

}  // namespace Templates
