#include "items/looks/equipped_looks.hpp"

#include "engine/content/content_build.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"
#include "items/inventory/inventory.hpp"

namespace {

using Templates::ItemSystems::InventorySystem::EquippedItemData;
using Templates::ItemSystems::InventorySystem::Inventory;

// The dancer's head, where an accessory sits; the dancer itself when it has none by that name.
engine::Transform& HeadOf(Dancer& dancer) {
    for (engine::Transform* part :
         dancer.gameObject().GetComponentsInChildren<engine::Transform>(true)) {
        if (part->gameObject().name() == "Head") {
            return *part;
        }
    }
    return dancer.transform();
}

void RemoveAccessories(engine::World& world, Dancer& dancer) {
    for (engine::Transform* part :
         dancer.gameObject().GetComponentsInChildren<engine::Transform>(true)) {
        if (part->gameObject().name() == EquippedLooks::AccessoryName) {
            world.Destroy(part->gameObject());
        }
    }
}

}  // namespace

void OutfitLook::Reflect(engine::TypeBuilder<OutfitLook>& type) {
    type.Field<&OutfitLook::ItemName>("ItemName").Field<&OutfitLook::Accessory>("Accessory");
}

void FloorLook::Reflect(engine::TypeBuilder<FloorLook>& type) {
    type.Field<&FloorLook::ItemName>("ItemName").Field<&FloorLook::TileColor>("TileColor");
}

void EquippedLooks::Reflect(engine::TypeBuilder<EquippedLooks>& type) {
    type.Field<&EquippedLooks::_outfitsGroup>("_outfitsGroup")
        .Field<&EquippedLooks::_floorsGroup>("_floorsGroup")
        .Field<&EquippedLooks::_outfitLooks>("_outfitLooks")
        .Field<&EquippedLooks::_floorLooks>("_floorLooks");
}

void EquippedLooks::OnStart() {
    Inventory& inventory = Inventory::Instance();
    _inventory = &inventory;
    inventory.OnItemEquipped.Add<&EquippedLooks::OnItemEquipped>(this);
    ApplyOutfit();
    ApplyFloor();
}

void EquippedLooks::OnDestroy() {
    if (Inventory* inventory = _inventory.Get()) {
        inventory->OnItemEquipped.Remove<&EquippedLooks::OnItemEquipped>(this);
    }
}

void EquippedLooks::OnItemEquipped(const EquippedItemData& equipped) {
    if (equipped.GroupName() == _outfitsGroup) {
        ApplyOutfit();
    } else if (equipped.GroupName() == _floorsGroup) {
        ApplyFloor();
    }
}

std::string EquippedLooks::EquippedName(std::string_view group) const {
    Inventory* inventory = _inventory.Get();
    auto* item = inventory != nullptr ? inventory->FindEquippedItem(group) : nullptr;
    return item != nullptr ? item->Name() : std::string();
}

void EquippedLooks::ApplyOutfit() {
    const std::string equipped = EquippedName(_outfitsGroup);
    const OutfitLook* look = nullptr;
    for (const OutfitLook& candidate : _outfitLooks) {
        if (candidate.ItemName == equipped) {
            look = &candidate;
        }
    }
    for (Dancer* dancer : world().FindObjectsOfType<Dancer>()) {
        RemoveAccessories(world(), *dancer);
        if (look != nullptr && look->Accessory) {
            engine::GameObject& accessory =
                engine::Instantiate(world(), *look->Accessory, &HeadOf(*dancer));
            accessory.SetName(std::string(AccessoryName));
        }
    }
}

void EquippedLooks::ApplyFloor() {
    const std::string equipped = EquippedName(_floorsGroup);
    for (const FloorLook& look : _floorLooks) {
        if (look.ItemName != equipped) {
            continue;
        }
        for (Platform* platform : world().FindObjectsOfType<Platform>()) {
            platform->SetOriginColor(look.TileColor);
            // A merged platform keeps its merge colour; the others show the style at once.
            if (!platform->IsChangedComplite()) {
                platform->Highlight(look.TileColor);
            }
        }
    }
}
