#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/reflection/value_io.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "items/inventory/equipped_item_data.hpp"
#include "items/looks/floor_pattern.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::InventorySystem {
class Inventory;
}
class Dancer;
class Platform;

// The look an outfit gives every dancer: an accessory placed on a part of the dancer, its slot
// (the head by default; "Hat Top" sits on the type's own hat), optionally in place of one of the
// dancer's own parts that every type shares. The dancer's own colour, pose and hat stay, so each
// dance type still reads at a glance.
struct OutfitLook {
    static constexpr std::string_view kTypeName = "OutfitLook";

    std::string ItemName;
    engine::TemplateRef Accessory;
    std::string Slot = "Head";
    std::string HiddenPart;

    static void Reflect(engine::TypeBuilder<OutfitLook>& type);

    // Makes the accessory on the dancer, hidden, fading with the dancer; null without one.
    engine::GameObject* PutOn(Dancer& dancer) const;
    // Shows or hides the accessory, and the part it stands in for the other way round.
    void Show(Dancer& dancer, engine::GameObject& accessory, bool shown) const;
};

// The look a floor style gives the platforms: the tile colour they return to between tints, and
// for a patterned floor a second colour that every other tile of the grid takes instead, as on a
// checkerboard (a clear second colour leaves every tile in the first). The style's pattern (a
// grid, veins, coloured squares, wood grain) lies on every tile and on the stage around them,
// each a data asset of pieces laid over the floor's top face.
struct FloorLook {
    static constexpr std::string_view kTypeName = "FloorLook";

    std::string ItemName;
    engine::Color TileColor = engine::Color::White();
    engine::Color AlternateTileColor{0, 0, 0, 0};
    std::shared_ptr<const FloorPattern> TilePattern;
    std::shared_ptr<const FloorPattern> StagePattern;

    static void Reflect(engine::TypeBuilder<FloorLook>& type);
};

// Shows the equipped items in play: the equipped outfit on the dancers and the equipped floor
// style on the platforms. It reads the inventory, which stays the one source of what is
// equipped, and follows every equip made in the shop. Every outfit's accessory is put on every
// dancer when the level starts and only the equipped one shows, so an equip during play only
// switches which one does.
class EquippedLooks : public engine::Component {
public:
    ENGINE_TYPE_NAME("EquippedLooks")

    static constexpr std::string_view AccessoryName = "Outfit Accessory";

    std::string _outfitsGroup = "Outfits";
    std::string _floorsGroup = "Floors";
    // The name of the level's stage, the floor under the board that a pattern covers too.
    std::string _stageName = "Stage";
    std::vector<OutfitLook> _outfitLooks;
    std::vector<FloorLook> _floorLooks;

    static void Reflect(engine::TypeBuilder<EquippedLooks>& type);

    void OnStart() override;
    void OnDestroy() override;

private:
    // One outfit's accessory on one dancer, made with the scene and shown while it is equipped.
    struct Worn {
        std::size_t look;
        engine::Ref<Dancer> dancer;
        engine::Ref<engine::GameObject> accessory;
    };

    void OnItemEquipped(const Templates::ItemSystems::InventorySystem::EquippedItemData& equipped);
    void DressDancers();
    void FindPlatforms();
    void ApplyOutfit();
    void ApplyFloor();
    void MakePatternPieces();
    void LayPattern(const FloorLook& look);
    const std::string* EquippedName(std::string_view group) const;

    engine::Ref<Templates::ItemSystems::InventorySystem::Inventory> _inventory;
    std::vector<Worn> _worn;
    std::vector<engine::Ref<Platform>> _platforms;
    // Whether each platform of _platforms is one of the grid's alternate tiles.
    std::vector<bool> _alternate;
    std::vector<engine::Ref<engine::Transform>> _stages;
    std::vector<PatternPieces> _tilePieces;
    std::vector<PatternPieces> _stagePieces;
};
