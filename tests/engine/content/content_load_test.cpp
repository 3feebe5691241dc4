/*
 * Loads small JSON scenes, templates and assets into a world and checks the objects, components
 * and field values that come out. LoadScene writes a scene and its build list, registers the list
 * with the world and loads the scene; the tests then look objects up by name. The template tests
 * check that each placed copy gets ids, references and overrides of its own. Several tests assert
 * that Errors() is empty before they follow pointers, so that a failed load shows its message
 * first.
 */
#include <gtest/gtest.h>

#include "engine/content/content_build.hpp"
#include "engine/content/content_fixture.hpp"

namespace {

using content_test::Dance;
using content_test::Dancer;
using content_test::Grid;
using content_test::Platform;

class ContentLoading : public content_test::ContentFolderFixture {
protected:
    // Puts the shared files in place before a test starts. The template's root refers both to its
    // child and to itself, which lets the tests see whether references stay inside each copy.
    ContentLoading() {
        Write("assets/grids/small.json",
              R"({"type": "GridSettings", "fields": {"width": 4, "cellSize": 0.5}})");
        Write("templates/platform.json", R"({"objects": [
            {"id": "platform", "name": "Platform", "components": [
                {"type": "Platform", "fields": {"_dancer": {"ref": "dancer"},
                                                "_anchor": {"ref": "platform"}}}]},
            {"id": "dancer", "name": "Dancer", "parent": "platform",
             "transform": {"position": [0, 1, 0]},
             "components": [{"type": "Tests.Dancer", "fields": {"speed": 2}}]}]})");
    }

    // Takes the scene's objects as JSON text, separated by commas and without the enclosing list.
    // The scene and build.json have to be on disk before RegisterScenes and LoadScene use them.
    // Once registered, "Level" can be loaded again through the world alone.
    void LoadScene(const std::string& objects) {
        WriteScene("Level", objects);
        Write("build.json", R"({"scenes": ["Level"]})");
        library.RegisterScenes(world);
        world.LoadScene("Level");
    }
};

TEST_F(ContentLoading, SceneObjectsGetTheirPlacementComponentsAndFieldValues) {
    // The board refers to d1, which comes later in the text, and to itself, so references can be
    // resolved only once the objects exist.
    LoadScene(R"(
        {"id": "board", "name": "Board", "tag": "Board", "layer": 5,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Platform", "fields": {
             "_dancer": {"ref": "d1"}, "_marker": {"ref": "d1"}, "_grid": "assets/grids/small.json",
             "_steps": [{"name": "a", "count": 2, "offset": [1, 2]}], "_tint": [1, 0, 0, 0.5],
             "_lit": true, "_label": "hi", "_neighbours": [{"ref": "board"}, null]}}]},
        {"id": "d1", "name": "Dancer", "parent": "board", "active": false,
         "components": [{"type": "Tests.Dancer", "fields": {"danceType": "WaveDance"}}]})");
    // Stops here with the first logged error, since the lookups below would otherwise fail without
    // a reason.
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    engine::GameObject* board = Find("Board");
    engine::GameObject* dancer = Find("Dancer");
    ASSERT_TRUE(board && dancer);
    EXPECT_EQ(board->tag(), "Board");
    EXPECT_EQ(board->layer(), 5);
    EXPECT_EQ(board->transform().localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_NEAR(board->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(dancer->transform().parent(), &board->transform());
    EXPECT_FALSE(dancer->activeSelf());

    auto& platform = *board->GetComponent<Platform>();
    EXPECT_EQ(platform.dancer().Get(), dancer->GetComponent<Dancer>())
        << "a reference reaches an object later in the file";
    // The same id "d1" gave the Dancer component for _dancer and gives the object itself here,
    // because the type of the field decides.
    EXPECT_EQ(platform._marker.Get(), dancer);
    EXPECT_EQ(platform._grid->width, 4);
    // Compares pointers, not contents: the field and the direct request must share one Grid.
    EXPECT_EQ(platform._grid, library.Asset<Grid>("assets/grids/small.json")) << "loaded once";
    ASSERT_EQ(platform._steps.size(), 1U);
    EXPECT_EQ(platform._steps[0].offset, (engine::Vec2{1, 2}));
    EXPECT_EQ(platform._tint, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(platform._lit);
    ASSERT_EQ(platform._neighbours.size(), 2U);
    EXPECT_EQ(platform._neighbours[0].Get(), &platform);
    // A null in the list keeps its place as an empty reference, which is why the size above is 2.
    EXPECT_FALSE(platform._neighbours[1]);
    EXPECT_EQ(dancer->GetComponent<Dancer>()->danceType, Dance::WaveDance);
}

TEST_F(ContentLoading, ListenersCallTheRegisteredMethodOfTheTargetComponent) {
    LoadScene(R"(
        {"id": "button", "name": "Button", "components": [{"type": "Platform", "fields": {
            "onClick": [{"target": "d", "type": "Tests.Dancer", "method": "Clap"},
                        {"target": "d", "type": "Tests.Dancer", "method": "Clap"}]}}]},
        {"id": "d", "name": "D", "components": [{"type": "Tests.Dancer"}]})");
    // The same listener is entered twice and duplicates are not merged, so one Raise makes two
    // claps.
    Find("Button")->GetComponent<Platform>()->onClick.Raise();
    EXPECT_EQ(Find("D")->GetComponent<Dancer>()->claps, 2);
}

TEST_F(ContentLoading, TemplateInstancesPrefixIdsAndTakeTheInstancePlacementAndOverrides) {
    // The override of p1 names the template's inner object by its id there. The one of p2 has no
    // "object" and so goes to the root. Its reference "p1/dancer" reaches into the other instance
    // through the prefixed id.
    LoadScene(R"(
        {"id": "board", "name": "Board"},
        {"id": "p1", "template": "templates/platform.json", "name": "Platform 1", "parent": "board",
         "transform": {"position": [5, 0, 0]},
         "overrides": [{"object": "dancer", "type": "Tests.Dancer",
                        "fields": {"danceType": "Spin"}}]},
        {"id": "p2", "template": "templates/platform.json", "name": "Platform 2",
         "overrides": [{"type": "Platform", "fields": {"_marker": {"ref": "p1/dancer"}}}]})");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    engine::GameObject* p1 = Find("Platform 1");
    engine::GameObject* p2 = Find("Platform 2");
    // Both roots carry the name given by their instance, not the template's "Platform", or these
    // lookups would find nothing.
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->transform().parent(), &Find("Board")->transform());
    EXPECT_EQ(p1->transform().localPosition(), (engine::Vec3{5, 0, 0}));

    auto& ids = world.Extension<engine::ContentIds>();
    Dancer* d1 = p1->GetComponent<Platform>()->dancer().Get();
    Dancer* d2 = p2->GetComponent<Platform>()->dancer().Get();
    ASSERT_TRUE(d1 && d2);
    // The instance's id takes the place of the root's own, so "platform" becomes "p1", while other
    // objects get it as a prefix: "dancer" becomes "p1/dancer".
    EXPECT_EQ(ids.Of(*p1), "p1");
    EXPECT_EQ(ids.Of(d1->gameObject()), "p1/dancer");
    EXPECT_EQ(d1->transform().parent(), &p1->transform()) << "each instance has its own dancer";
    EXPECT_EQ(d2->transform().parent(), &p2->transform());
    // Inside the template "platform" still means the root of the same copy, although that object
    // is now called "p1" in the scene.
    EXPECT_EQ(p1->GetComponent<Platform>()->_anchor.Get(), &p1->transform());
    EXPECT_EQ(d1->danceType, Dance::Spin);
    EXPECT_EQ(d2->danceType, Dance::Idle) << "an override touches only its instance";
    // The value 2 can come only from the template, as the class default is 1.
    EXPECT_EQ(d1->speed, 2) << "fields the override leaves alone keep the template's values";
    EXPECT_EQ(p2->GetComponent<Platform>()->_marker.Get(), &d1->gameObject());
}

TEST_F(ContentLoading, TemplatesInsideTemplatesNestTheirIds) {
    // The reference "left/dancer" is relative to this template. When the scene places the template
    // as "x", the same object has the id "x/left/dancer".
    Write("templates/pair.json", R"({"objects": [
        {"id": "pair", "name": "Pair", "components": [
            {"type": "Platform", "fields": {"_marker": {"ref": "left/dancer"}}}]},
        {"id": "left", "template": "templates/platform.json", "name": "Left", "parent": "pair"}]})");
    LoadScene(R"({"id": "x", "template": "templates/pair.json"})");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    // The scene gives the instance no name, so the root keeps the name from the template.
    engine::GameObject* pair = Find("Pair");
    ASSERT_NE(pair, nullptr);
    engine::GameObject* marker = pair->GetComponent<Platform>()->_marker.Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(world.Extension<engine::ContentIds>().Of(*marker), "x/left/dancer");
    EXPECT_EQ(Find("Left")->GetComponent<Platform>()->dancer()->gameObject().transform().parent(),
              &Find("Left")->transform());
}

// A long session loads the same levels over and over: the id table keeps to the objects alive.
TEST_F(ContentLoading, ContentIdsStayFlatOverManyLoads) {
    LoadScene(R"({"id": "p1", "template": "templates/platform.json"},
                 {"id": "p2", "template": "templates/platform.json"})");
    auto& ids = world.Extension<engine::ContentIds>();
    // A frame passes after this load as after the later ones, so the counts are compared in the
    // same state.
    Frames(1);
    const std::size_t afterOne = ids.slotCount();
    for (int i = 0; i < 50; ++i) {
        world.LoadScene("Level");
        Frames(1);
    }
    // A load makes four objects, two for each instance, so 50 loads would add about 200 slots if
    // old ones were kept. A margin of 5 leaves some slack without hiding such growth.
    EXPECT_LE(ids.slotCount(), afterOne + 5);
    // Both instances keep the template's name; Find gives the first of them, p1.
    EXPECT_EQ(ids.Of(*Find("Platform")), "p1");
    ASSERT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ContentLoading, InstantiatedClonesReferTheirOwnObjectsAndRunCreationStepsInTheCall) {
    LoadScene(R"({"id": "board", "name": "Board"})");
    engine::TemplateRef platform = library.Template("templates/platform.json");
    // This time the copies are made from code and not by a scene, the first under the board and
    // the second without a parent.
    engine::GameObject& first = engine::Instantiate(*platform, &Find("Board")->transform());
    engine::GameObject& second = engine::Instantiate(*platform, nullptr);
    Dancer* firstDancer = first.GetComponent<Platform>()->dancer().Get();
    Dancer* secondDancer = second.GetComponent<Platform>()->dancer().Get();
    ASSERT_TRUE(firstDancer && secondDancer);
    // Each clone's reference has to be turned to its own child. Copied as it stands, it would lead
    // both clones to one and the same dancer.
    EXPECT_NE(firstDancer, secondDancer);
    EXPECT_EQ(firstDancer->transform().parent(), &first.transform());
    EXPECT_EQ(secondDancer->transform().parent(), &second.transform());
    EXPECT_EQ(first.transform().parent(), &Find("Board")->transform());
    // No frame has run since the clones were made, so nothing but Instantiate can have enabled the
    // component.
    EXPECT_TRUE(firstDancer->isActiveAndEnabled()) << "creation steps ran inside Instantiate";
}

}  // namespace
