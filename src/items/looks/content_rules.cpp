/*
 * Reports each look in a scene whose item name is missing from the inventory group it is meant
 * for. For every EquippedLooks in the scene the rule gathers the item names of the outfits group
 * and of the floors group, then compares the two look lists with them. Findings are appended to
 * the problems list as text, and the scene itself is left unchanged.
 */
#include "items/looks/content_rules.hpp"

#include <set>
#include <string>
#include <vector>

#include "engine/content/content_validator.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "items/inventory/inventory.hpp"
#include "items/looks/equipped_looks.hpp"

namespace {

using Templates::ItemSystems::InventorySystem::Inventory;

// The item names of the inventory groups of that name in the scene.
std::set<std::string> GroupNames(engine::World& world, const std::string& groupName) {
    std::set<std::string> names;
    // Groups of the same name in several inventories are merged into one set. A group name that
    // matches nothing gives an empty set, so every look checked against it is reported.
    for (Inventory* inventory : world.FindObjectsOfType<Inventory>()) {
        for (const auto& group : inventory->_itemsGroups) {
            if (!group || group->Name != groupName) {
                continue;
            }
            for (const auto& item : group->Items) {
                if (item) {
                    names.insert(item->Name);
                }
            }
        }
    }
    return names;
}

// A look whose item is not in the catalogue is never shown, whatever the player equips.
template <class Look>
void CheckNames(const std::vector<Look>& looks, const char* field, const std::string& groupName,
                engine::World& world, const std::string& where,
                std::vector<std::string>& problems) {
    const std::set<std::string> names = GroupNames(world, groupName);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        if (!names.contains(looks[i].ItemName)) {
            // The index counts from zero, so the third floor look is reported as field
            // "_floorLooks[2].ItemName".
            problems.push_back(where + "field \"" + field + "[" + std::to_string(i) +
                               "].ItemName\": \"" + looks[i].ItemName +
                               "\" is not an item of the inventory group \"" + groupName + "\"");
        }
    }
}

void CheckLooks(const engine::SceneUnderCheck& scene, std::vector<std::string>& problems) {
    for (EquippedLooks* looks : scene.world.FindObjectsOfType<EquippedLooks>()) {
        const std::string where = scene.file + ": looks \"" + looks->gameObject().name() + "\": ";
        CheckNames(looks->_outfitLooks, "_outfitLooks", looks->_outfitsGroup, scene.world, where,
                   problems);
        CheckNames(looks->_floorLooks, "_floorLooks", looks->_floorsGroup, scene.world, where,
                   problems);
    }
}

}  // namespace

void RegisterLooksRules(engine::ContentValidator& validator) {
    validator.AddSceneRule(&CheckLooks);
}
