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

// The first part below the transform with the name, depth first; null when there is none.
engine::Transform* FindPart(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) {
            return child;
        }
        if (engine::Transform* found = FindPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The dancer's head, where an accessory sits; the dancer itself when it has none by that name.
engine::Transform& HeadOf(Dancer& dancer) {
    engine::Transform* head = FindPart(dancer.transform(), "Head");
    return head != nullptr ? *head : dancer.transform();
}

void RemoveAccessory(engine::World& world, Dancer& dancer) {
    if (engine::Transform* old = FindPart(dancer.transform(), EquippedLooks::AccessoryName)) {
        // Renamed first, so that a second equip in the same frame does not find it again.
        old->gameObject().SetName("Removed Accessory");
        world.Destroy(old->gameObject());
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
        RemoveAccessory(world(), *dancer);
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
