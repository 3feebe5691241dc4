/*
 * Drives the shipped Level_2 with chosen item flags and checks what equipping does to the scene:
 * which accessory a dancer shows, which colours the tiles take and which pattern pieces lie on the
 * floors. A test calls Start first, reads the scene, and in most cases equips another item through
 * the Inventory singleton and reads it again. The world is not stepped after an equip, so a new
 * look has to be in place by the time SetAsEquipped returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game/game_content.hpp"
#include "app/options.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gameplay/dancer.hpp"
#include "gameplay/platform.hpp"
#include "items/inventory/inventory.hpp"
#include "items/looks/equipped_looks.hpp"
#include "items/looks/floor_pattern.hpp"

namespace {

using Templates::ItemSystems::InventorySystem::Inventory;

// The shipped Level_2 on a store with the given flags.
class EquippedLooksScenario : public ::testing::Test {
protected:
    void Start(const std::map<std::string, int>& flags) {
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        // A key is the item's name run together with its flag, so "Top Hat" is equipped by "Top
        // HatIsEquipped". The flags go in before the store is moved into the content below,
        // because the fixture keeps no pointer to it.
        for (const auto& [key, value] : flags) {
            prefs->SetInt(key, value);
        }
        app::Options options;
        options.contentDir = GG_CONTENT_DIR;
        content = std::make_unique<app::GameContent>(world, options, std::move(prefs));
        ASSERT_TRUE(content->ok()) << content->error();
        content->Start("Level_2");
        // The level gets one frame before its objects are looked up. The pointers kept from here
        // on belong to the world and are only borrowed by the fixture.
        world.Step(1.0 / 60.0);
        looks = world.FindObjectOfType<EquippedLooks>();
        ASSERT_NE(looks, nullptr);
        dancers = world.FindObjectsOfType<Dancer>();
        ASSERT_FALSE(dancers.empty());
    }
    void TearDown() override {
        // The world shuts down while the content still exists. Left to the destructors the order
        // would be the reverse, as content is declared after world and so is destroyed first.
        world.Shutdown();
        content.reset();
    }

    std::vector<engine::GameObject*> Accessories(Dancer& dancer) const {
        std::vector<engine::GameObject*> found;
        // Passing true brings in inactive children too. Without them a hidden accessory would not
        // be found, and the first test counts exactly those.
        for (engine::Transform* part :
             dancer.gameObject().GetComponentsInChildren<engine::Transform>(true)) {
            if (part->gameObject().name() == EquippedLooks::AccessoryName) {
                found.push_back(&part->gameObject());
            }
        }
        return found;
    }
    // The accessories each dancer shows.
    std::vector<std::vector<engine::GameObject*>> Shown() const {
        // One entry per dancer in the order of the dancers list, empty ones included, so index i
        // means the same dancer in two calls and can be compared across an equip.
        std::vector<std::vector<engine::GameObject*>> shown;
        for (Dancer* dancer : dancers) {
            shown.emplace_back();
            for (engine::GameObject* accessory : Accessories(*dancer)) {
                if (accessory->activeSelf()) {
                    shown.back().push_back(accessory);
                }
            }
        }
        return shown;
    }
    // The colours of the dancers' own parts, which an outfit leaves as they are.
    std::vector<engine::Color> BodyColours() const {
        std::vector<engine::Color> colours;
        for (Dancer* dancer : dancers) {
            for (engine::Renderer* renderer :
                 dancer->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
                // Walks from the renderer's own object up to the scene root; one accessory name
                // anywhere on the way marks the part as worn. Worn parts are left out so the list
                // keeps its length and order whichever outfit shows.
                bool worn = false;
                for (engine::Transform* up = &renderer->transform(); up != nullptr;
                     up = up->parent()) {
                    worn = worn || up->gameObject().name() == EquippedLooks::AccessoryName;
                }
                if (!worn) {
                    colours.push_back(renderer->material().color());
                }
            }
        }
        return colours;
    }
    static engine::Color TileColour(Platform& platform) {
        return platform._renderer->material().color();
    }
    static bool Same(engine::Color a, engine::Color b) {
        // Adds up the differences in red, green and blue and ignores alpha. One channel off by
        // 0.00005 still matches, while one off by 0.0002 does not.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-4f;
    }

    engine::World world;
    std::unique_ptr<app::GameContent> content;
    EquippedLooks* looks = nullptr;
    std::vector<Dancer*> dancers;
};

TEST_F(EquippedLooksScenario, WithNothingEquippedEveryDancerCarriesEveryAccessoryHidden) {
    Start({});
    for (Dancer* dancer : dancers) {
        // The count must match the outfit list although nothing is equipped, so the accessories
        // are already on the dancer before one is shown.
        EXPECT_EQ(Accessories(*dancer).size(), looks->_outfitLooks.size());
    }
    for (const auto& shown : Shown()) {
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(EquippedLooksScenario, TheEquippedOutfitShowsOnEveryDancerAndFollowsAnEquipInPlay) {
    // The Cap is unlocked but not equipped, which lets the test equip it later while the level
    // runs.
    Start({{"Top HatIsUnlockedToUse", 1}, {"Top HatIsEquipped", 1}, {"CapIsUnlockedToUse", 1}});
    const std::vector<engine::Color> body = BodyColours();
    const auto before = Shown();
    for (const auto& shown : before) {
        ASSERT_EQ(shown.size(), 1u);
    }
    Inventory::Instance().GetItem("Cap").SetAsEquipped();
    const auto after = Shown();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Exactly one accessory makes the [0] below valid and also rules out the old and new
        // outfits showing together. The next check compares object pointers, so the one showing
        // has to be a different object.
        ASSERT_EQ(after[i].size(), 1u) << i;
        EXPECT_NE(after[i][0], before[i][0]) << i;
    }
    // Each dance type keeps its colours, and the accessory fades with its dancer.
    const std::vector<engine::Color> unchanged = BodyColours();
    ASSERT_EQ(unchanged.size(), body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        EXPECT_TRUE(Same(unchanged[i], body[i])) << i;
    }
    for (std::size_t i = 0; i < dancers.size(); ++i) {
        std::set<engine::Renderer*> fading;
        // Collects the renderers the dancer itself holds, so that each renderer of the newly shown
        // accessory can be looked up among them.
        for (const auto& ref : dancers[i]->_renderers) {
            fading.insert(ref.Get());
        }
        for (engine::Renderer* renderer :
             after[i][0]->GetComponentsInChildren<engine::Renderer>(true)) {
            EXPECT_TRUE(fading.count(renderer)) << i;
        }
    }
}

// The shades outfit stands in for the plain shades every type wears, and gives them back when
// another outfit is equipped.
TEST_F(EquippedLooksScenario, TheShadesOutfitTakesThePlaceOfTheDancersOwnShades) {
    Start({{"ShadesIsUnlockedToUse", 1}, {"ShadesIsEquipped", 1}, {"CapIsUnlockedToUse", 1}});
    auto ownShades = [](Dancer& dancer) -> engine::GameObject& {
        // The path leads from the dancer through its Body child to the plain shades, the part that
        // belongs to the dancer and not to an outfit.
        engine::Transform* shades = dancer.transform().Find("Body/Shades");
        EXPECT_NE(shades, nullptr);
        return shades->gameObject();
    };
    for (Dancer* dancer : dancers) {
        EXPECT_FALSE(ownShades(*dancer).activeSelf());
    }
    Inventory::Instance().GetItem("Cap").SetAsEquipped();
    for (Dancer* dancer : dancers) {
        EXPECT_TRUE(ownShades(*dancer).activeSelf());
    }
}

TEST_F(EquippedLooksScenario, AFloorStyleTintsTheTilesAndACheckerboardAlternatesThem) {
    Start({{"CheckerboardIsUnlockedToUse", 1},
           {"CheckerboardIsEquipped", 1},
           {"WoodIsUnlockedToUse", 1}});
    const FloorLook* checker = nullptr;
    const FloorLook* wood = nullptr;
    for (const FloorLook& look : looks->_floorLooks) {
        // Keeps the earlier pointer unless this look matches. The pointers lead into the
        // _floorLooks list itself, so they hold only while that list is left unchanged.
        checker = look.ItemName == "Checkerboard" ? &look : checker;
        wood = look.ItemName == "Wood" ? &look : wood;
    }
    ASSERT_NE(checker, nullptr);
    ASSERT_NE(wood, nullptr);
    std::vector<Platform*> platforms = world.FindObjectsOfType<Platform>();
    int first = 0;
    int second = 0;
    for (Platform* platform : platforms) {
        // A tile may add to both counts. Were the two colours the same, six tiles would give 6 and
        // 6, so the expected 3 and 3 also proves the colours differ.
        first += Same(TileColour(*platform), checker->TileColor) ? 1 : 0;
        second += Same(TileColour(*platform), checker->AlternateTileColor) ? 1 : 0;
    }
    // The 2 by 3 board: three tiles of each colour, and no two side by side alike.
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    for (Platform* a : platforms) {
        for (Platform* b : platforms) {
            const float apart = (a->transform().position() - b->transform().position()).Length();
            // Tiles less than 2.5 units apart count as neighbours. A tile is at distance 0 from
            // itself and matches its own colour, hence the a != b test; each pair is met twice,
            // once from either side.
            if (a != b && apart < 2.5f) {
                EXPECT_FALSE(Same(TileColour(*a), TileColour(*b)));
            }
        }
    }
    Inventory::Instance().GetItem("Wood").SetAsEquipped();
    // The plain tint must reach the tiles that had the alternate colour as well, so nothing of the
    // checkerboard stays behind.
    for (Platform* platform : platforms) {
        EXPECT_TRUE(Same(TileColour(*platform), wood->TileColor));
    }
}

// How many pieces of floor pattern show on each floor: every tile and the stage.
std::map<const engine::Transform*, std::size_t> PatternsOn(engine::World& world) {
    std::map<const engine::Transform*, std::size_t> on;
    for (const auto& object : world.activeScene().objects()) {
        // Pieces are recognised by name whatever style they belong to, and count only if they and
        // all their parents are active. A floor with no such piece gets no entry, so an empty map
        // means bare floors.
        if (object->name() == PatternPieces::PieceName && object->activeInHierarchy()) {
            ++on[object->transform().parent()];
        }
    }
    return on;
}

// A style's pattern lies on every tile and on the stage; equipping another lays the new one in
// its place, and a style without a pattern leaves the floors bare.
TEST_F(EquippedLooksScenario, AFloorPatternCoversEveryTileAndTheStageAndGivesWayToTheNext) {
    Start({{"Neon GridIsUnlockedToUse", 1},
           {"Neon GridIsEquipped", 1},
           {"MarbleIsUnlockedToUse", 1},
           {"Plain TilesIsUnlockedToUse", 1}});
    std::set<const engine::Transform*> tiles;
    for (Platform* platform : world.FindObjectsOfType<Platform>()) {
        // The key is the transform of the tile's renderer, not of the platform, because PatternsOn
        // groups pieces by their direct parent.
        tiles.insert(&platform->_renderer->transform());
    }
    const engine::Transform* stage = nullptr;
    for (const auto& object : world.activeScene().objects()) {
        stage = object->name() == looks->_stageName ? &object->transform() : stage;
    }
    ASSERT_NE(stage, nullptr);
    auto expectLaid = [&](const std::string& item) {
        const FloorLook* look = nullptr;
        for (const FloorLook& candidate : looks->_floorLooks) {
            look = candidate.ItemName == item ? &candidate : look;
        }
        ASSERT_NE(look, nullptr);
        ASSERT_TRUE(look->TilePattern && look->StagePattern) << item;
        const auto on = PatternsOn(world);
        // One entry for each tile and one for the stage: the six tiles of this board make seven.
        EXPECT_EQ(on.size(), tiles.size() + 1) << item;
        for (const auto& [floor, count] : on) {
            const bool isTile = tiles.contains(floor);
            EXPECT_TRUE(isTile || floor == stage) << item;
            // Pieces of the previous style that were still active would push the count above this
            // pattern's size, so equality also shows that the old pattern is gone.
            EXPECT_EQ(count, (isTile ? look->TilePattern : look->StagePattern)->Pieces.size())
                << item;
        }
    };
    expectLaid("Neon Grid");
    Inventory::Instance().GetItem("Marble").SetAsEquipped();
    expectLaid("Marble");
    Inventory::Instance().GetItem("Plain Tiles").SetAsEquipped();
    EXPECT_TRUE(PatternsOn(world).empty());
}

}  // namespace
