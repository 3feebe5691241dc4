/*
 * Checks how assets are found below the content folder's "resources" directory, one at a time or a
 * folder at once, and how records are read from JSON text. The fixture gives the world its content
 * folder and Resources its type registry before the first load. Loaded assets are shared, so the
 * tests compare pointers to see whether a repeated request returns the same object.
 */
#include "engine/content/resources.hpp"

#include <gtest/gtest.h>

#include "engine/content/content_fixture.hpp"
#include "engine/content/content_folder.hpp"

namespace {

using content_test::Grid;
using content_test::Step;

class ResourceLoading : public content_test::ContentFolderFixture {
protected:
    ResourceLoading() {
        world.Extension<engine::ContentFolder>().path = root;
        resources.SetRegistry(registry);
        Write("resources/grids/lvl1.json", R"({"type": "GridSettings", "fields": {"width": 1}})");
        Write("resources/grids/lvl2.json", R"({"type": "GridSettings", "fields": {"width": 2}})");
        Write("resources/grids/notes.txt", "not a grid");
        Write("resources/texts/hello.txt", "hello");
    }
    // Bound before the constructor's body runs, as member initialisers are, so the body can
    // already use it.
    engine::Resources& resources = world.Extension<engine::Resources>();
};

TEST_F(ResourceLoading, LoadsRegisteredAssetsByPathWithoutExtensionOnce) {
    auto first = resources.Load<Grid>("grids/lvl1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 1);
    EXPECT_EQ(resources.Load<Grid>("grids/lvl1"), first);
    // A missing asset gives null and logs nothing, as the check below shows.
    EXPECT_EQ(resources.Load<Grid>("grids/lvl3"), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourceLoading, LoadsAllAssetsOfAFolderAndTextAssets) {
    auto grids = resources.LoadAll<Grid>("grids");
    // notes.txt lies in the same folder but is no grid, so it is passed over without harm to the
    // other two.
    ASSERT_EQ(grids.size(), 2U);
    EXPECT_EQ(grids[1]->width, 2);
    auto hello = resources.Load<engine::TextAsset>("texts/hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->name, "hello");
    EXPECT_EQ(hello->text, "hello");
    // Any file of the folder can be read as text, so the two JSON files count along with
    // notes.txt.
    EXPECT_EQ(resources.LoadAll<engine::TextAsset>("grids").size(), 3U);
}

TEST_F(ResourceLoading, ReadsRecordsFromJsonByTheirFieldNames) {
    auto step = resources.FromJson<Step>(R"({"name": "a", "count": 3, "offset": [1, 2]})");
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->count, 3);
    EXPECT_EQ(step->offset, (engine::Vec2{1, 2}));
    // A value of the wrong type gives an empty optional and one logged error, not an exception.
    EXPECT_FALSE(resources.FromJson<Step>(R"({"count": "x"})").has_value());
    ASSERT_EQ(Errors().size(), 1U);
    EXPECT_EQ(Errors()[0], R"(field ".count": expected a whole number, got "x")");
}

TEST_F(ResourceLoading, UnloadingDropsOnlyAssetsNobodyHolds) {
    auto kept = resources.Load<Grid>("grids/lvl1");
    // The shared pointer that Load returns dies at the end of this statement, and the weak one
    // does not keep the grid alive, so no test code holds it when the unload runs.
    std::weak_ptr<const Grid> dropped = resources.Load<Grid>("grids/lvl2");
    resources.UnloadUnusedAssets();
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(resources.Load<Grid>("grids/lvl1"), kept);
}

}  // namespace
