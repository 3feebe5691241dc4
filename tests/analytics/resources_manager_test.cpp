/*
 * Checks how a resources component loads text assets by path: as a numbered series, as a folder
 * keyed by name, as a record read from JSON, and one at a time. The fixture points the world at
 * the content folder, hands over the type registry and only then builds a scene holding the
 * component. The tests call that component and compare both the returned assets and the lines it
 * logs. The last test also steps frames, because unloading is put off until an update.
 */
#include <gtest/gtest.h>

#include "analytics/a_resources_manager.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/reflection/reflection.hpp"
#include "support/test_world.hpp"

namespace {

struct KitSettings {
    std::string appName;
    int buildNumber = 0;
    bool consentRequired = false;

    static void Reflect(engine::TypeBuilder<KitSettings>& type) {
        type.Field<&KitSettings::appName>("appName")
            .Field<&KitSettings::buildNumber>("buildNumber")
            .Field<&KitSettings::consentRequired>("consentRequired");
    }
};

// The resource loading base over the shipped content's resources/kit folder.
class ResourcesManager : public testing_support::TestWorld {
protected:
    // KitSettings is recorded and the registry handed over before the scene is built, so the
    // component finds the folder and the record type from its first frame.
    ResourcesManager() {
        registry.Record<KitSettings>("KitSettings");
        world.Extension<engine::ContentFolder>().path = GG_CONTENT_DIR;
        world.Extension<engine::Resources>().SetRegistry(registry);
        LoadBuiltScene("Kit", [this](engine::Scene&) {
            manager = &world.CreateObject("Resources").AddComponent<Quilvex::AResourcesManager>();
        });
    }

    // Each pointer is dereferenced unchecked, so the list must hold no null asset.
    static std::vector<std::string> Texts(
        const std::vector<std::shared_ptr<const engine::TextAsset>>& assets) {
        std::vector<std::string> texts;
        for (const auto& asset : assets) {
            texts.push_back(asset->text);
        }
        return texts;
    }

    engine::TypeRegistry registry;
    // Points into the world's scene, which owns the component; it is null until the scene builder
    // has run.
    Quilvex::AResourcesManager* manager = nullptr;
};

TEST_F(ResourcesManager, ANumberedSeriesEndsAtItsFirstGap) {
    // Counting starts at 1 and stops at the first number without an asset: lvl1 and lvl2 load,
    // lvl3 is absent, so lvl4 is never reached although it exists.
    EXPECT_EQ(Texts(manager->LoadIterator<engine::TextAsset>("kit/series/lvl", 1)),
              (std::vector<std::string>{"level one", "level two"}));
    EXPECT_TRUE(log->Contains("[kit/series/lvl] : 2 TextAsset load !"));
    EXPECT_TRUE(manager->LoadIterator<engine::TextAsset>("kit/series/lvl", 3).empty());
    EXPECT_TRUE(log->Contains("[kit/series/lvl] : 0 TextAsset load !"));
    EXPECT_EQ(manager->Load<engine::TextAsset>("kit/series/lvl4")->text, "level four");
    EXPECT_EQ(manager->Load<engine::TextAsset>("kit/series/lvl3"), nullptr);
}

TEST_F(ResourcesManager, AFolderIsKeyedByAssetNameAndTheLastOfARepeatedNameStays) {
    auto strings = manager->LoadDictionary<engine::TextAsset>("kit/strings");
    // The name play occurs twice, so the map ends with two keys, and the log counts those entries.
    ASSERT_EQ(strings.size(), 2U);
    EXPECT_EQ(strings.at("play")->text, "Play") << "kit/strings/play comes after extra/play";
    EXPECT_EQ(strings.at("shop")->text, "Shop");
    EXPECT_TRUE(log->Contains("[kit/strings] : 2 TextAsset load !"));
    EXPECT_TRUE(manager->LoadDictionary<engine::TextAsset>("kit/missing").empty());
}

TEST_F(ResourcesManager, RecordsComeFromJsonTextByFieldName) {
    std::optional<KitSettings> settings = manager->LoadJson<KitSettings>("kit/settings");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->appName, "Groove Grid");
    EXPECT_EQ(settings->buildNumber, 12);
    EXPECT_TRUE(settings->consentRequired);
    EXPECT_FALSE(manager->LoadJson<KitSettings>("kit/absent").has_value());

    // A newer kit's text with a key this build does not know still reads.
    std::optional<KitSettings> newer = world.Extension<engine::Resources>().FromJson<KitSettings>(
        R"({"appName": "Groove Grid", "privacyUrl": "https://example.org", "buildNumber": 13})");
    ASSERT_TRUE(newer.has_value());
    EXPECT_EQ(newer->buildNumber, 13);
    EXPECT_TRUE(log->Contains("[ JSON: kit/absent not found !"));
}

TEST_F(ResourcesManager, RequestsWithinAFrameLeadToOneUnloadInTheNextUpdate) {
    // The returned shared pointer dies with this statement, so the weak pointer shows whether the
    // loader still keeps the asset.
    std::weak_ptr<const engine::TextAsset> dropped =
        manager->Load<engine::TextAsset>("kit/series/lvl1");
    for (int i = 0; i < 3; ++i) {
        manager->UnloadUnusedAssets();
    }
    EXPECT_FALSE(dropped.expired()) << "nothing is unloaded before the next frame's update";
    // Held by a shared pointer over the unload, so loading the path again must give this same
    // object.
    auto kept = manager->Load<engine::TextAsset>("kit/series/lvl2");
    Frames(1);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(manager->Load<engine::TextAsset>("kit/series/lvl2"), kept);

    // The request is spent: an asset dropped after that frame stays loaded until asked again.
    std::weak_ptr<const engine::TextAsset> later =
        manager->Load<engine::TextAsset>("kit/series/lvl1");
    Frames(2);
    EXPECT_FALSE(later.expired());
}

}  // namespace
