/*
 * Shows the equipped outfit on the dancers and the equipped floor style on the platforms and the
 * stage. At the start of the level the component subscribes to the inventory, collects the
 * platforms and stages, and makes all pattern pieces and accessories up front. After that an equip
 * event only runs the apply step of its own group, which reads the equipped item from the
 * inventory again and switches what is visible. Dancers and platforms are looked up once at the
 * start, so ones added later get no look.
 */
#include "items/looks/equipped_looks.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/content_build.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"
#include "items/inventory/inventory.hpp"

namespace {

// Positions closer than this are one column or one row of the grid.
constexpr float kSamePlace = 0.05f;

using Templates::ItemSystems::InventorySystem::EquippedItemData;
using Templates::ItemSystems::InventorySystem::Inventory;

// The first part below the transform with the name, depth first; null when there is none.
engine::Transform* FindPart(engine::Transform& root, std::string_view name) {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct child further on. The root itself is never compared.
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

// The dancer's part of that name; the dancer itself when it has none.
engine::Transform& PartOf(Dancer& dancer, std::string_view name) {
    // A slot name the dancer lacks is no error: the accessory then hangs on the dancer's own
    // transform.
    engine::Transform* part = FindPart(dancer.transform(), name);
    return part != nullptr ? *part : dancer.transform();
}

}  // namespace

void OutfitLook::Reflect(engine::TypeBuilder<OutfitLook>& type) {
    type.Field<&OutfitLook::ItemName>("ItemName")
        .Field<&OutfitLook::Accessory>("Accessory")
        .Field<&OutfitLook::Slot>("Slot")
        .Field<&OutfitLook::HiddenPart>("HiddenPart");
}

// Returns null for a look without an accessory, and DressDancers then keeps no entry for it. The
// returned object belongs to the dancer's hierarchy, and the caller only refers to it.
engine::GameObject* OutfitLook::PutOn(Dancer& dancer) const {
    if (!Accessory) {
        return nullptr;
    }
    engine::GameObject& accessory =
        engine::Instantiate(dancer.world(), *Accessory, &PartOf(dancer, Slot));
    // The fixed name replaces the one the object was created with, so a later FindPart for a slot
    // or hidden part does not stop at the accessory's root unless it asks for this very name.
    accessory.SetName(std::string(EquippedLooks::AccessoryName));
    // The accessory fades with its dancer; its own materials are made now, not mid-drag.
    for (engine::Renderer* renderer : accessory.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->material();
        dancer._renderers.emplace_back(renderer);
    }
    // Hidden until ApplyOutfit finds that its item is the equipped one.
    accessory.SetActive(false);
    return &accessory;
}

void OutfitLook::Show(Dancer& dancer, engine::GameObject& accessory, bool shown) const {
    accessory.SetActive(shown);
    if (HiddenPart.empty()) {
        return;
    }
    // The part is looked up by name on each call, and a dancer without it only has its accessory
    // switched. FindPart does not test whether a part is active, so a part hidden earlier can be
    // brought back here.
    if (engine::Transform* part = FindPart(dancer.transform(), HiddenPart)) {
        part->gameObject().SetActive(!shown);
    }
}

void FloorLook::Reflect(engine::TypeBuilder<FloorLook>& type) {
    type.Field<&FloorLook::ItemName>("ItemName")
        .Field<&FloorLook::TileColor>("TileColor")
        .Field<&FloorLook::AlternateTileColor>("AlternateTileColor")
        .Field<&FloorLook::TilePattern>("TilePattern")
        .Field<&FloorLook::StagePattern>("StagePattern");
}

void EquippedLooks::Reflect(engine::TypeBuilder<EquippedLooks>& type) {
    type.Field<&EquippedLooks::_outfitsGroup>("_outfitsGroup")
        .Field<&EquippedLooks::_floorsGroup>("_floorsGroup")
        .Field<&EquippedLooks::_stageName>("_stageName")
        .Field<&EquippedLooks::_outfitLooks>("_outfitLooks")
        .Field<&EquippedLooks::_floorLooks>("_floorLooks");
}

// The order matters: MakePatternPieces needs the platforms and stages that FindPlatforms collects,
// ApplyOutfit goes through the entries DressDancers makes, and ApplyFloor lays patterns on the
// finished pieces. The two apply calls show what was already equipped before the level began, for
// which no event arrives here.
void EquippedLooks::OnStart() {
    Inventory& inventory = Inventory::Instance();
    _inventory = &inventory;
    inventory.OnItemEquipped.Add<&EquippedLooks::OnItemEquipped>(this);
    FindPlatforms();
    MakePatternPieces();
    DressDancers();
    ApplyOutfit();
    ApplyFloor();
}

void EquippedLooks::OnDestroy() {
    // The reference is empty if the inventory is already gone or OnStart never ran, and then there
    // is nothing to unsubscribe from.
    if (Inventory* inventory = _inventory.Get()) {
        inventory->OnItemEquipped.Remove<&EquippedLooks::OnItemEquipped>(this);
    }
}

// The event only tells which group changed; the apply methods ask the inventory for the item.
// Events of other groups are ignored.
void EquippedLooks::OnItemEquipped(const EquippedItemData& equipped) {
    if (equipped.GroupName() == _outfitsGroup) {
        ApplyOutfit();
    } else if (equipped.GroupName() == _floorsGroup) {
        ApplyFloor();
    }
}

// Null means that the inventory is gone or that the group has no equipped item. The pointer leads
// to the name held by the item, not to a copy, so callers use it at once and do not store it.
const std::string* EquippedLooks::EquippedName(std::string_view group) const {
    Inventory* inventory = _inventory.Get();
    auto* item = inventory != nullptr ? inventory->FindEquippedItem(group) : nullptr;
    return item != nullptr ? &item->Name() : nullptr;
}

void EquippedLooks::FindPlatforms() {
    // A platform's place in the grid is the rank of its column and of its row among all
    // platforms; tiles whose column and row add up to an odd number alternate.
    std::vector<Platform*> platforms = world().FindObjectsOfType<Platform>();
    std::vector<float> columns;
    std::vector<float> rows;
    for (Platform* platform : platforms) {
        columns.push_back(platform->transform().position().x);
        rows.push_back(platform->transform().position().z);
    }
    // Sorts the coordinates and merges near-equal ones in place, then returns a function that
    // looks ranks up in that same vector. The function holds a reference, so columns and rows must
    // outlive it and stay unchanged while it is used. For example, 0, 0.02, 1 and 2 shrink to 0, 1
    // and 2.
    auto rankOf = [](std::vector<float>& places) {
        std::sort(places.begin(), places.end());
        places.erase(std::unique(places.begin(), places.end(),
                                 [](float a, float b) { return std::abs(a - b) < kSamePlace; }),
                     places.end());
        return [&places](float value) {
            std::size_t rank = 0;
            // Moves on while the next place, less the tolerance, is still below the value. With
            // places 0, 1 and 2, the value 1 passes 0.95 but not 1.95 and gets rank 1, while 0.02
            // stays at rank 0. The bound on rank keeps the last place from being overrun.
            while (rank + 1 < places.size() && places[rank + 1] - kSamePlace < value) {
                ++rank;
            }
            return rank;
        };
    };
    auto column = rankOf(columns);
    auto row = rankOf(rows);
    for (Platform* platform : platforms) {
        const engine::Vec3 place = platform->transform().position();
        _platforms.emplace_back(platform);
        // Column 1 and row 2 add up to 3, so that tile alternates; column 1 and row 1 give 2, so
        // it does not. Both lists grow together because ApplyFloor reads them with one index.
        _alternate.push_back((column(place.x) + row(place.z)) % 2 == 1);
    }
    // Every mesh renderer with the stage's name counts, so a stage may consist of several objects.
    for (engine::MeshRenderer* renderer : world().FindObjectsOfType<engine::MeshRenderer>()) {
        if (renderer->gameObject().name() == _stageName) {
            _stages.emplace_back(&renderer->transform());
        }
    }
}

void EquippedLooks::DressDancers() {
    for (Dancer* dancer : world().FindObjectsOfType<Dancer>()) {
        for (std::size_t look = 0; look < _outfitLooks.size(); ++look) {
            if (engine::GameObject* accessory = _outfitLooks[look].PutOn(*dancer)) {
                // The entry stores the look's index, so _outfitLooks must keep its order and size
                // from here on. A look without an accessory gets no entry, and its HiddenPart is
                // therefore never touched.
                _worn.push_back({look, dancer, accessory});
            }
        }
    }
}

void EquippedLooks::ApplyOutfit() {
    // With nothing equipped no look matches, so the first pass takes every accessory off and the
    // second does nothing.
    const std::string* equipped = EquippedName(_outfitsGroup);
    // Every other outfit comes off first, so that a part one of them stood in for is back
    // before the equipped one hides it again.
    for (bool wearing : {false, true}) {
        for (const Worn& worn : _worn) {
            Dancer* dancer = worn.dancer.Get();
            engine::GameObject* accessory = worn.accessory.Get();
            const OutfitLook& look = _outfitLooks[worn.look];
            const bool isEquipped = equipped != nullptr && look.ItemName == *equipped;
            // Say outfits A and B both hide the part "Hat" and the player changes from A to B. The
            // first pass hides A's accessory and shows "Hat"; the second shows B's accessory and
            // hides "Hat". In a single pass that met B before A, "Hat" would end up visible under
            // B.
            if (dancer != nullptr && accessory != nullptr && isEquipped == wearing) {
                look.Show(*dancer, *accessory, wearing);
            }
        }
    }
}

void EquippedLooks::ApplyFloor() {
    const std::string* equipped = EquippedName(_floorsGroup);
    // Without an equipped floor the platforms keep their colours and no pattern is laid. The same
    // holds for an equipped item that has no look in the list.
    if (equipped == nullptr) {
        return;
    }
    for (const FloorLook& look : _floorLooks) {
        if (look.ItemName != *equipped) {
            continue;
        }
        // Any alpha above zero in the second colour turns the checkerboard on; at zero, _alternate
        // has no effect.
        const bool patterned = look.AlternateTileColor.a > 0;
        for (std::size_t i = 0; i < _platforms.size(); ++i) {
            Platform* platform = _platforms[i].Get();
            if (platform == nullptr) {
                continue;
            }
            const engine::Color color =
                patterned && _alternate[i] ? look.AlternateTileColor : look.TileColor;
            // Set for merged platforms too, although their visible colour is left alone below.
            platform->SetOriginColor(color);
            // A merged platform keeps its merge colour; the others show the style at once.
            if (!platform->IsChangedComplite()) {
                platform->Highlight(color);
            }
        }
        // Called for a look without patterns as well, since that is what hides the pieces of the
        // style before it.
        LayPattern(look);
    }
}

// Enough pieces on every floor for the largest pattern of any style, made with the level.
void EquippedLooks::MakePatternPieces() {
    // If three styles have tile patterns of 4, 0 and 9 pieces, every tile gets 9. A missing
    // pattern counts as 0.
    std::size_t tile = 0;
    std::size_t stage = 0;
    for (const FloorLook& look : _floorLooks) {
        tile = std::max(tile, look.TilePattern ? look.TilePattern->Pieces.size() : 0);
        stage = std::max(stage, look.StagePattern ? look.StagePattern->Pieces.size() : 0);
    }
    for (const engine::Ref<Platform>& platform : _platforms) {
        // Platforms without a renderer get no pieces, so _tilePieces can be shorter than
        // _platforms and the two must not share an index.
        if (platform && platform->_renderer) {
            _tilePieces.emplace_back(platform->_renderer->transform(), tile);
        }
    }
    for (const engine::Ref<engine::Transform>& floor : _stages) {
        _stagePieces.emplace_back(*floor, stage);
    }
}

void EquippedLooks::LayPattern(const FloorLook& look) {
    for (PatternPieces& pieces : _tilePieces) {
        pieces.Lay(look.TilePattern.get());
    }
    for (PatternPieces& pieces : _stagePieces) {
        pieces.Lay(look.StagePattern.get());
    }
}
