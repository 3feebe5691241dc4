/*
 * Drives the inventory through a scene that holds one Inventory component and checks its unlock
 * flags, equip rule, lookups and errors. Each test declares groups with Item and Group, passes
 * them to Load, and then works on items fetched by name. The preferences outlive a load, so a
 * second Load in the same test separates what was stored from what was merely declared.
 */
#include <gtest/gtest.h>

#include "items/inventory/inventory.hpp"
#include "support/test_world.hpp"

namespace {

using namespace Templates::ItemSystems::InventorySystem;

std::shared_ptr<const InventoryItemData> Item(std::string name, bool byDefault = false) {
    auto data = std::make_shared<InventoryItemData>();
    data->Name = std::move(name);
    data->UnlockedToUseByDefault = byDefault;
    return data;
}

std::shared_ptr<const InventoryItemsGroup> Group(
    std::string name, std::vector<std::shared_ptr<const InventoryItemData>> items) {
    auto group = std::make_shared<InventoryItemsGroup>();
    group->Name = std::move(name);
    group->Items = std::move(items);
    return group;
}

// A level scene whose inventory holds the given groups; loading it again stands for a restart.
class InventoryTest : public testing_support::TestWorld {
protected:
    void Load(std::vector<std::shared_ptr<const InventoryItemsGroup>> groups) {
        // Each load is a scene of its own, so that a later load may declare other groups.
        const std::string name = "Level" + std::to_string(++loads_);
        // The groups are captured by value, so the callback handed to the world does not depend on
        // a parameter that ends with this call.
        world.AddScene(name, [this, groups](engine::Scene&) {
            world.CreateObject("Inventory").AddComponent<Inventory>()._itemsGroups = groups;
        });
        world.LoadScene(name);
    }
    Inventory& inventory() { return Inventory::Instance(); }
    // Incremented before it is used, so the first scene is "Level1" and no two loads of a test
    // share a name.
    int loads_ = 0;
    // Keeps the names that are equipped in the order they were asked for, so a test can compare
    // against a fixed list. A name the inventory does not hold makes GetItem throw.
    std::vector<std::string> Equipped(std::initializer_list<const char*> names) {
        std::vector<std::string> equipped;
        for (const char* name : names) {
            if (inventory().GetItem(name).IsEquipped()) {
                equipped.emplace_back(name);
            }
        }
        return equipped;
    }
};

TEST_F(InventoryTest, ItemUsableByDefaultNeedsNoStoredFlagAndUnlockingSticksAcrossRestarts) {
    Load({Group("Outfits", {Item("Classic", true), Item("TopHat")})});
    EXPECT_TRUE(inventory().GetItem("Classic").IsUnlockedToUse());
    // Default use is answered from the declaration; asking about it writes no preference.
    EXPECT_FALSE(world.prefs().HasKey("ClassicIsUnlockedToUse"));
    EXPECT_FALSE(inventory().GetItem("TopHat").IsUnlockedToUse());
    EXPECT_FALSE(inventory().GetItem("Classic").IsEquipped()) << "a fresh install equips nothing";

    inventory().GetItem("TopHat").UnlockToUse();
    EXPECT_TRUE(inventory().GetItem("TopHat").IsUnlockedToUse());
    Load({Group("Outfits", {Item("Classic", true), Item("TopHat")})});
    EXPECT_TRUE(inventory().GetItem("TopHat").IsUnlockedToUse());
    // The key is the item's name followed by "IsUnlockedToUse", and 1 stands for unlocked.
    EXPECT_EQ(world.prefs().GetInt("TopHatIsUnlockedToUse", 0), 1);
}

TEST_F(InventoryTest, EquippingClearsOnlyTheOtherItemsOfTheSameGroup) {
    Load({Group("A", {Item("a1"), Item("a2"), Item("a3")}), Group("B", {Item("b1")})});
    std::vector<std::string> told;
    inventory().OnItemEquipped.Add([&](const EquippedItemData& data) {
        told.push_back(data.GroupName() + "/" + data.Name());
    });
    inventory().GetItem("a1").SetAsEquipped();
    inventory().GetItem("b1").SetAsEquipped();
    inventory().GetItem("a2").SetAsEquipped();
    // Equipping a2 cleared a1, while b1 stays because it belongs to the other group.
    EXPECT_EQ(Equipped({"a1", "a2", "a3", "b1"}), (std::vector<std::string>{"a2", "b1"}));
    EXPECT_EQ(told, (std::vector<std::string>{"A/a1", "B/b1", "A/a2"}));
    EXPECT_EQ(inventory().FindEquippedItem("A")->Name(), "a2");
    // An unknown group gives null here, whereas IsAllItemsUnlockedToUse throws for one.
    EXPECT_EQ(inventory().FindEquippedItem("Unknown"), nullptr);

    // Equipping the equipped item again must leave it on, so clearing its group may not end up
    // clearing the item itself.
    inventory().GetItem("a2").SetAsEquipped();
    EXPECT_EQ(Equipped({"a1", "a2", "a3", "b1"}), (std::vector<std::string>{"a2", "b1"}));
}

TEST_F(InventoryTest, FlagsFollowTheItemNameNotItsGroup) {
    Load({Group("A", {Item("hat")}), Group("B", {Item("cap")})});
    inventory().GetItem("hat").UnlockToUse();
    inventory().GetItem("hat").SetAsEquipped();
    // The hat moves from group A to group B; its flags are found again because their keys do not
    // contain the group.
    Load({Group("A", {}), Group("B", {Item("cap"), Item("hat")})});
    EXPECT_TRUE(inventory().GetItem("hat").IsUnlockedToUse());
    EXPECT_TRUE(inventory().GetItem("hat").IsEquipped());
    // Cap and hat now share a group, so equipping one clears the other.
    inventory().GetItem("cap").SetAsEquipped();
    EXPECT_FALSE(inventory().GetItem("hat").IsEquipped());
}

TEST_F(InventoryTest, AllUnlockedAnswersPerGroupAndRefusesUnknownGroups) {
    Load({Group("Empty", {}), Group("A", {Item("a1", true), Item("a2")})});
    // A group without items counts as fully unlocked.
    EXPECT_TRUE(inventory().IsAllItemsUnlockedToUse("Empty"));
    EXPECT_FALSE(inventory().IsAllItemsUnlockedToUse("A"));
    inventory().GetItem("a2").UnlockToUse();
    EXPECT_TRUE(inventory().IsAllItemsUnlockedToUse("A"));
    // Group names are matched by exact case: "a" does not find "A".
    EXPECT_THROW(inventory().IsAllItemsUnlockedToUse("a"), engine::NoMatchError);
}

TEST_F(InventoryTest, UnknownNameIsAMissingKey) {
    Load({Group("A", {Item("a1")})});
    try {
        inventory().GetItem("a9");
        FAIL() << "expected an error";
    } catch (const engine::KeyNotFoundError& error) {
        EXPECT_STREQ(error.what(), "The given key 'a9' was not present in the dictionary.");
    }
}

TEST_F(InventoryTest, DuplicateNameEndsTheBuildingAndKeepsTheItemsBeforeIt) {
    Load({Group("A", {Item("a1"), Item("x")}), Group("B", {Item("x"), Item("b2")})});
    // The first lookup builds the table and throws on the second "x", although "a1" itself is
    // fine. Later lookups use what was added before that point: a1 and the first x, but not b2,
    // which follows the duplicate.
    EXPECT_THROW(inventory().GetItem("a1"), engine::ArgumentError);
    EXPECT_NO_THROW(inventory().GetItem("a1"));
    EXPECT_NO_THROW(inventory().GetItem("x"));
    EXPECT_THROW(inventory().GetItem("b2"), engine::KeyNotFoundError);
}

TEST_F(InventoryTest, TwoGroupsOfOneNameShareTheFirstGroupsEquipRule) {
    Load({Group("G", {Item("g1"), Item("g2")}), Group("G", {Item("h1"), Item("h2")})});
    inventory().GetItem("g1").SetAsEquipped();
    inventory().GetItem("h1").SetAsEquipped();
    inventory().GetItem("h2").SetAsEquipped();
    // Equipping h1 clears g1, because the name G leads to the first group. Equipping h2 again
    // clears just g1 and g2, so h1 stays equipped beside it.
    EXPECT_EQ(Equipped({"g1", "g2", "h1", "h2"}), (std::vector<std::string>{"h1", "h2"}));
}

}  // namespace
