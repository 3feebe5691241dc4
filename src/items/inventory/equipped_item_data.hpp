#pragma once

#include <string>

namespace Templates::ItemSystems::InventorySystem {

// What an item tells the inventory when it has been equipped: its group and its name.
class EquippedItemData {
public:
    EquippedItemData(std::string groupName, std::string name)
        : _groupName(std::move(groupName)), _name(std::move(name)) {}

    const std::string& GroupName() const { return _groupName; }
    const std::string& Name() const { return _name; }

private:
    std::string _groupName;
    std::string _name;
};

}  // namespace Templates::ItemSystems::InventorySystem
