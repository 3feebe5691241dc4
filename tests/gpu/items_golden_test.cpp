#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "app/game/game_content.hpp"
#include "core/observer.hpp"
#include "engine/content/content_build.hpp"
#include "engine/content/content_library.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/graphics/material.hpp"
#include "engine/graphics/renderer.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "finish/gift_progress_update_panel.hpp"
#include "gameplay/dancer.hpp"
#include "items/looks/equipped_looks.hpp"
#include "items/shop_ui/shop_viewer.hpp"
#include "items/shop_ui/tab_button.hpp"
#include "items/shop_ui/universal_shop_tab.hpp"
#include "support/golden.hpp"

namespace {

using Templates::ItemSystems::GiftSystem::UI::GiftProgressUpdatePanel;
using Templates::ItemSystems::ShopSystem::UI::ShopViewer;
using Templates::ItemSystems::ShopSystem::UI::UniversalShopTab;

// The shipped content as the program plays it, on a store the test fills first.
class ItemsGolden : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string problem = testing_support::GoldenContextProblem(); !problem.empty()) {
            GTEST_SKIP() << problem;
        }
        dataDir = std::filesystem::temp_directory_path() /
                  ("groovegrid-items-golden-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir);
        options.contentDir = GG_CONTENT_DIR;
        options.dataDir = dataDir;
        options.screenWidth = 360;
        options.screenHeight = 640;
    }

    void Start(const std::function<void(engine::PrefsStore&)>& fill, const std::string& scene) {
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        fill(*prefs);
        content = std::make_unique<app::GameContent>(world, options, std::move(prefs));
        ASSERT_TRUE(content->ok()) << content->error();
        content->Start(scene);
        world.Step(options.dt);
    }

    void TearDown() override {
        world.Shutdown();
        content.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Seconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += options.dt) {
            world.Step(options.dt);
        }
    }

    // Only the named part of the level's canvas stays in the picture: no board, no other panel.
    void Alone(const std::string& name) {
        for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
            engine::Transform* part = canvas->transform().Find(name);
            if (part == nullptr) {
                canvas->gameObject().SetActive(false);
                continue;
            }
            for (engine::Transform* child : canvas->transform().children()) {
                child->gameObject().SetActive(child == part);
            }
        }
        if (engine::Camera* camera = engine::Camera::main()) {
            camera->gameObject().SetActive(false);
        }
    }

    std::filesystem::path dataDir;
    app::Options options;
    engine::World world;
    std::unique_ptr<app::GameContent> content;
};

// The outfits page with one item in each state: owned (the default outfit), owned and equipped,
// offered at a price the wallet pays (clicked, so selected, previewed and offered to buy),
// offered for videos with two left, new in the shop at one video, priced in gems the player
// lacks, and locked.
TEST_F(ItemsGolden, ShopPageShowsEveryItemState) {
    Start(
        [](engine::PrefsStore& prefs) {
            prefs.SetInt("CoinAmount", 320);
            prefs.SetInt("CapIsUnlockedToUse", 1);
            prefs.SetInt("CapIsEquipped", 1);
            prefs.SetInt("HeadphonesPriceAmount", 2);
            prefs.SetInt("ShadesIsUnlockedToShop", 1);
            prefs.SetInt("ShadesIsFreshInShop", 1);
        },
        "Level_2");
    auto* viewer = world.FindObjectOfType<ShopViewer>();
    ASSERT_NE(viewer, nullptr);
    viewer->open->onClick.Raise();
    auto* page = dynamic_cast<UniversalShopTab*>(viewer->tabs.at(0).Get());
    ASSERT_NE(page, nullptr);
    page->itemButtons.at(2)->button->onClick.Raise();
    world.Step(options.dt);
    Alone("Shop");
    EXPECT_MATCHES_GOLDEN(world, "shop_outfits_item_states", 360, 640);
}

// The floors page after its tab: it comes on top of the outfits page, and its owned item is
// clicked, so the equip button shows.
TEST_F(ItemsGolden, ShopFloorsPageOffersToEquipAnOwnedStyle) {
    Start([](engine::PrefsStore& prefs) { prefs.SetInt("WoodIsUnlockedToUse", 1); }, "Level_2");
    auto* viewer = world.FindObjectOfType<ShopViewer>();
    ASSERT_NE(viewer, nullptr);
    viewer->open->onClick.Raise();
    auto* page = dynamic_cast<UniversalShopTab*>(viewer->tabs.at(1).Get());
    ASSERT_NE(page, nullptr);
    page->OpenTabButton().button->onClick.Raise();
    page->itemButtons.at(1)->button->onClick.Raise();
    world.Step(options.dt);
    Alone("Shop");
    EXPECT_MATCHES_GOLDEN(world, "shop_floors_equip_offer", 360, 640);
}

// The gift panel after a won level: the first gift's step counted up from 30% to 64%, and its
// boost offer with the no-thanks button shown.
TEST_F(ItemsGolden, GiftPanelCountsTheStepAndOffersTheBoost) {
    Start([](engine::PrefsStore& prefs) { prefs.SetInt("ShadesReceiveProgress", 30); }, "Level_2");
    auto* panel = world.FindObjectOfType<GiftProgressUpdatePanel>();
    ASSERT_NE(panel, nullptr);
    panel->ShowPanel([] {});
    Seconds(2);
    Alone("Gift Panel");
    EXPECT_MATCHES_GOLDEN(world, "gift_panel_boost_offer", 360, 640);
}

// A level with an outfit and a floor style equipped: every dancer wears the top hat, in its own
// colour and shape, on the checkerboard's tiles.
TEST_F(ItemsGolden, EquippedOutfitAndFloorShowOnTheBoard) {
    Start(
        [](engine::PrefsStore& prefs) {
            prefs.SetInt("Top HatIsUnlockedToUse", 1);
            prefs.SetInt("Top HatIsEquipped", 1);
            prefs.SetInt("CheckerboardIsUnlockedToUse", 1);
            prefs.SetInt("CheckerboardIsEquipped", 1);
        },
        "Level_2");
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        canvas->gameObject().SetActive(false);
    }
    EXPECT_MATCHES_GOLDEN(world, "equipped_top_hat_checkerboard", 360, 640, {.channel = 16});
}

// Every outfit on every dance type, as the game dresses them: a row for each type (StepDance,
// WaveDance, YmcaDance from the back), a column for each outfit of the shop after the bare one.
TEST_F(ItemsGolden, OutfitsOnEveryDanceType) {
    Start([](engine::PrefsStore&) {}, "Level_2");
    auto* equipped = world.FindObjectOfType<EquippedLooks>();
    ASSERT_NE(equipped, nullptr);
    const std::vector<OutfitLook> looks = equipped->_outfitLooks;
    engine::ContentLibrary& library = content->library();
    const char* types[] = {"templates/dancer_step.json", "templates/dancer_wave.json",
                           "templates/dancer_ymca.json"};
    std::vector<std::vector<Dancer*>> rows;
    world.AddScene("Outfits", [&](engine::Scene&) {
        world.CreateObject("Hub").AddComponent<Templates::Observer>();
        auto& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 9.2f, -7.3f});
        camera.transform().SetLocalEulerAngles({50, 0, 0});
        auto& lens = camera.AddComponent<engine::Camera>();
        lens.fieldOfView = 32;
        lens.backgroundColor = {0.141f, 0.102f, 0.227f, 1};
        auto& floor = world.CreateObject("Floor");
        floor.transform().SetLocalScale({1.2f, 1, 0.8f});
        auto& renderer = floor.AddComponent<engine::MeshRenderer>();
        renderer.SetBuiltInMesh(engine::BuiltInMesh::Plane);
        auto material = std::make_shared<engine::Material>(engine::Shaders::StandardLit);
        material->SetColor({0.72f, 0.7f, 0.84f, 1});
        renderer.SetSharedMaterial(std::move(material));
        for (std::size_t row = 0; row < std::size(types); ++row) {
            rows.emplace_back();
            for (std::size_t column = 0; column <= looks.size(); ++column) {
                engine::GameObject& dancer =
                    engine::Instantiate(world, *library.Template(types[row]));
                dancer.transform().SetPosition({(static_cast<float>(column) - 3) * 1.35f, 0,
                                                (1 - static_cast<float>(row)) * 2.1f});
                rows.back().push_back(dancer.GetComponent<Dancer>());
            }
        }
    });
    world.LoadScene("Outfits");
    world.Step(options.dt);
    for (std::vector<Dancer*>& row : rows) {
        for (std::size_t look = 0; look < looks.size(); ++look) {
            Dancer& dancer = *row[look + 1];
            engine::GameObject* accessory = looks[look].PutOn(dancer);
            ASSERT_NE(accessory, nullptr) << looks[look].ItemName;
            looks[look].Show(dancer, *accessory, true);
        }
    }
    Seconds(0.5);
    EXPECT_MATCHES_GOLDEN(world, "outfits_on_every_dance_type", 640, 360, {.channel = 16});
}

struct FloorCase {
    const char* item;
    const char* golden;
};

// Names the case in the test's name.
void PrintTo(const FloorCase& value, std::ostream* out) {
    *out << value.golden;
}

class FloorPatternGolden : public ItemsGolden, public ::testing::WithParamInterface<FloorCase> {};

// Each floor style on the board of a level, its pattern on every tile and on the stage around
// them, with the dancers on it as a player sees them on a phone.
TEST_P(FloorPatternGolden, DrawsThePatternOfItsIconOnTheTilesAndTheStage) {
    const std::string item = GetParam().item;
    Start(
        [&](engine::PrefsStore& prefs) {
            prefs.SetInt(item + "IsUnlockedToUse", 1);
            prefs.SetInt(item + "IsEquipped", 1);
        },
        "Level_2");
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        canvas->gameObject().SetActive(false);
    }
    EXPECT_MATCHES_GOLDEN(world, GetParam().golden, 180, 320, {.channel = 16});
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorPatternGolden,
                         ::testing::Values(FloorCase{"Plain Tiles", "floor_plain_tiles"},
                                           FloorCase{"Wood", "floor_wood"},
                                           FloorCase{"Checkerboard", "floor_checkerboard"},
                                           FloorCase{"Neon Grid", "floor_neon_grid"},
                                           FloorCase{"Marble", "floor_marble"},
                                           FloorCase{"Disco", "floor_disco"}),
                         [](const auto& floor) { return std::string(floor.param.golden); });

}  // namespace
