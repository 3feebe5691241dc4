/*
 * Looks through each inventory of a scene for missing entries and for names used twice. Item names
 * are compared across all groups of an inventory, because at run time they are the keys of a
 * single map. Each inventory starts with empty sets, so two inventories may use the same names
 * without a report.
 */
#include "items/inventory/content_rules.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/world/world.hpp"
#include "items/inventory/inventory.hpp"

namespace Templates {

namespace {

using ItemSystems::InventorySystem::Inventory;

void CheckInventory(const Inventory& inventory, const engine::SceneUnderCheck& scene,
                    std::vector<std::string>& problems) {
    const std::string where =
        scene.file + ": inventory \"" + inventory.gameObject().name() + "\": ";
    std::set<std::string> groups;
    std::map<std::string, std::string> groupOfItem;
    for (const auto& group : inventory._itemsGroups) {
        if (!group) {
            problems.push_back(where + "a group is missing");
            continue;
        }
        // A lookup by group name stops at the first match, so a second group of that name would
        // not be found. Its items are still checked below.
        if (!groups.insert(group->Name).second) {
            problems.push_back(where + "two groups are named \"" + group->Name + "\"");
        }
        for (const auto& item : group->Items) {
            if (!item) {
                problems.push_back(where + "group \"" + group->Name + "\" has a missing item");
                continue;
            }
            // A failed emplace keeps the first entry, so at->second is the group that declared the
            // item first. An item listed twice in group Hats is reported with Hats as both groups.
            auto [at, added] = groupOfItem.emplace(item->Name, group->Name);
            if (!added) {
                problems.push_back(where + "item \"" + item->Name +
                                   "\" is declared twice (groups \"" + at->second + "\" and \"" +
                                   group->Name + "\")");
            }
        }
    }
}

void CheckInventories(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    for (Inventory* inventory : scene.world.FindObjectsOfType<Inventory>()) {
        CheckInventory(*inventory, scene, problems);
    }
}

}  // namespace

void RegisterInventoryRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckInventories);
}

}  // namespace Templates
