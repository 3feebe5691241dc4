/*
 * Checks that faulty content is refused with one precise message, and that sound content survives
 * loading and writing. Each bad case supplies the objects of one scene, which is loaded first
 * through the library, where the error is thrown, and then through the world, where it is reported
 * and nothing is built. The round trip loads a scene into the world, writes it out with
 * ContentWriter and compares the JSON with what the file gave.
 */
#include <gtest/gtest.h>

#include "engine/content/content_fixture.hpp"
#include "engine/content/content_write.hpp"

namespace {

// One kind of faulty scene and the message it must cause. The kind also becomes the test's name,
// so it must stay unique once its punctuation is replaced.
struct BadCase {
    const char* kind;
    const char* scene;    // the objects of scenes/Level.json
    const char* message;  // the parts the message holds, in order, split by "|"
};

// Whether the text holds every "|"-separated part of the expected message, in order.
bool Holds(const std::string& text, std::string_view expected) {
    std::size_t at = 0;
    while (true) {
        // When no bar is left the result is npos, and substr then takes the whole rest as the last
        // part.
        std::size_t bar = expected.find('|');
        at = text.find(expected.substr(0, bar), at);
        if (at == std::string::npos) {
            return false;
        }
        if (bar == std::string_view::npos) {
            return true;
        }
        expected.remove_prefix(bar + 1);
    }
}

const BadCase kBadCases[] = {
    {"malformed JSON", R"({"id": "a", "name": "A",
        "components": [}])",
     "content/scenes/Level.json: malformed JSON at line 2"},
    {"unknown component type", R"({"id": "a", "name": "A", "components": [{"type": "Nope"}]})",
     R"(: object "a" (A): unknown component type "Nope")"},
    {"unknown field",
     R"({"id": "a", "name": "A", "components": [{"type": "Tests.Dancer", "fields": {"sped": 1}}]})",
     R"(: object "a" (A): component Tests.Dancer: unknown field "sped")"},
    {"wrong value type",
     R"({"id": "a", "name": "A", "components": [{"type": "Tests.Dancer",
        "fields": {"speed": "fast"}}]})",
     R"(: object "a" (A): component Tests.Dancer: field "speed": expected a number, got "fast")"},
    {"wrong value inside a list",
     R"({"id": "a", "name": "A", "components": [{"type": "Platform",
        "fields": {"_steps": [{"count": 1}, {"count": 1.5}]}}]})",
     R"(: component Platform: field "_steps[1].count": expected a whole number, got 1.5)"},
    {"whole number too large for its field",
     R"({"id": "a", "name": "A", "components": [{"type": "Platform",
        "fields": {"_steps": [{"count": 4294967298}]}}]})",
     R"(field "_steps[0].count": expected a whole number from -2147483648 to 2147483647, got 4294967298)"},
    {"layer beyond 32 bits", R"({"id": "a", "name": "A", "layer": 4294967296})",
     R"(object "a" (A): field "layer": expected a layer 0-31, got 4294967296)"},
    {"number no double holds",
     R"({"id": "a", "name": "A", "components": [{"type": "Tests.Dancer",
        "fields": {"speed": 1e400}}]})",
     "content/scenes/Level.json: a number is too large to be read"},
    {"number beyond a float",
     R"({"id": "a", "name": "A", "components": [{"type": "Tests.Dancer",
        "fields": {"speed": -1e300}}]})",
     R"(field "speed": expected a number that fits a float, got -1e+300)"},
    {"unknown enumeration member",
     R"({"id": "a", "name": "A", "components": [{"type": "Tests.Dancer",
        "fields": {"danceType": "Tango"}}]})",
     R"(field "danceType": no enumeration member named "Tango")"},
    {"dangling reference",
     R"({"id": "p3", "name": "Platform 3", "components": [{"type": "Platform",
        "fields": {"_dancer": {"ref": "d9"}}}]})",
     R"(content/scenes/Level.json: object "p3" (Platform 3): component Platform: field "_dancer": no object with id "d9")"},
    {"reference to an object without the component",
     R"({"id": "p", "name": "P", "components": [{"type": "Platform",
        "fields": {"_dancer": {"ref": "p"}}}]})",
     R"(field "_dancer": object "p" has no Tests.Dancer)"},
    {"missing asset file",
     R"({"id": "a", "name": "A", "components": [{"type": "Platform",
        "fields": {"_grid": "assets/none.json"}}]})",
     R"(field "_grid": |content/assets/none.json: file not found)"},
    {"wrong asset type",
     R"({"id": "a", "name": "A", "components": [{"type": "Platform",
        "fields": {"_grid": "assets/red.json"}}]})",
     R"(field "_grid": |content/assets/red.json: a Material, not a GridSettings)"},
    {"asset path outside the folder",
     R"({"id": "a", "name": "A", "components": [{"type": "Platform",
        "fields": {"_grid": "../secret.json"}}]})",
     R"(field "_grid": path "../secret.json" is not inside the content folder)"},
    {"missing template file", R"({"id": "p1", "template": "templates/none.json", "name": "P"})",
     R"(object "p1" (P): field "template": |content/templates/none.json: file not found)"},
    {"unknown listener method",
     R"({"id": "b", "name": "B", "components": [{"type": "Platform", "fields": {
        "onClick": [{"target": "b", "type": "Tests.Dancer", "method": "Bow"}]}}]})",
     R"(field "onClick[0]": unknown listener method "Bow" of Tests.Dancer)"},
    {"listener target without the component",
     R"({"id": "b", "name": "B", "components": [{"type": "Platform", "fields": {
        "onClick": [{"target": "b", "type": "Tests.Dancer", "method": "Clap"}]}}]})",
     R"(field "onClick[0]": object "b" has no Tests.Dancer)"},
    {"duplicate id", R"({"id": "a", "name": "A"}, {"id": "a", "name": "B"})",
     R"(object "a" (B): another object has the id "a")"},
    {"parent after its child",
     R"({"id": "a", "name": "A", "parent": "b"}, {"id": "b", "name": "B"})",
     R"(object "a" (A): field "parent": no object with id "b" before it)"},
    {"missing name", R"({"id": "a"})", R"(object "a": expected a string "name")"},
    {"override of a missing component",
     R"({"id": "p1", "template": "templates/t.json", "name": "P",
        "overrides": [{"type": "Platform", "fields": {}}]})",
     R"(object "p1" (P): field "overrides": no component Platform on the object)"},
    {"bad value in an override",
     R"({"id": "p1", "template": "templates/t.json", "name": "P",
        "overrides": [{"object": "kid", "type": "Tests.Dancer", "fields": {"speed": []}}]})",
     R"(content/scenes/Level.json: object "p1/kid" (Kid): component Tests.Dancer: field "speed": expected a number)"},
};

class BadContent : public content_test::ContentFolderFixture,
                   public ::testing::WithParamInterface<BadCase> {};

// The same scene goes through two paths. A direct library call must throw, while loading through
// the world must not: there the error is reported and the scene stays empty.
TEST_P(BadContent, IsOneMessageNamingFileObjectAndFieldAndLeavesTheWorldUntouched) {
    // A well-formed asset of the wrong kind, which one case refers to where a GridSettings is
    // expected.
    Write("assets/red.json", R"({"type": "Material", "shader": "Groove/Lit"})");
    // The template for the override cases. Its child "kid" is addressed through the placed object,
    // so its errors name "p1/kid".
    Write("templates/t.json", R"({"objects": [{"id": "root", "name": "Root"},
        {"id": "kid", "name": "Kid", "parent": "root", "components": [{"type": "Tests.Dancer"}]}]})");
    // The reader ignores the JSON and returns a default Material, so the fields of red.json play
    // no part in the outcome.
    registry.Asset<engine::Material>("Material", [](const engine::Json&, engine::ValueReader&) {
        return std::shared_ptr<const void>(std::make_shared<engine::Material>());
    });
    WriteScene("Level", GetParam().scene);
    // The build list names the scene, which lets the world load "Level" by name after
    // RegisterScenes.
    Write("build.json", R"({"scenes": ["Level"]})");

    try {
        library.Scene("Level");
        // FAIL leaves the test at once, so the world path is tried only after the library has
        // thrown.
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& error) {
        EXPECT_TRUE(Holds(error.what(), GetParam().message)) << error.what();
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << "one line";
    }

    library.RegisterScenes(world);
    world.LoadScene("Level");
    EXPECT_TRUE(world.activeScene().objects().empty()) << "a bad scene builds nothing";
    // A count of one covers both paths: the thrown error was not reported as well, and the world
    // reported its own just once. It is asserted because the next line indexes the list.
    ASSERT_EQ(Errors().size(), 1U);
    EXPECT_TRUE(Holds(Errors()[0], GetParam().message)) << Errors()[0];
}

// GoogleTest accepts only letters, digits and underscores in these names, so "unknown field"
// becomes "unknown_field".
INSTANTIATE_TEST_SUITE_P(Kinds, BadContent, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& param) {
                             std::string name = param.param.kind;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

class ContentRoundTrip : public content_test::ContentFolderFixture {};

// Loads a scene that sets many kinds of field, writes the live objects back and compares. A field
// that is lost, added or changed on the way in or out breaks the equality.
TEST_F(ContentRoundTrip, WrittenObjectsCarryTheValuesTheFileGave) {
    Write("assets/g.json", R"({"type": "GridSettings", "fields": {"width": 5}})");
    Write("templates/t.json", R"({"objects": [{"id": "root", "name": "Root"}]})");
    // This one value is both the input and the expected output. It mixes set and null references,
    // assets, a list of structures, a template, colours and an empty listener list. The reference
    // to "d" points forward to an object that comes later in the file, and the one to "board"
    // points back at its own object.
    const engine::Json platform = engine::Json::parse(R"({
        "_dancer": {"ref": "d"}, "_marker": null, "_anchor": {"ref": "d"},
        "_grid": "assets/g.json", "_material": null,
        "_steps": [{"name": "s", "count": 3, "offset": [0.1, -2]}],
        "_neighbours": [{"ref": "board"}], "_spawn": "templates/t.json",
        "_tint": [0.25, 0.5, 1, 1], "_turn": [0, 45, 0], "_lit": true, "_label": "x",
        "onClick": []})");
    WriteScene("Level", R"({"id": "board", "name": "Board", "layer": 3, "tag": "Grid",
        "transform": {"position": [1, 2, 3]},
        "components": [{"type": "Platform", "fields": )" +
                            platform.dump() + R"(}]},
        {"id": "d", "name": "D", "parent": "board", "active": false,
         "transform": {"position": [0, 1, 0]},
         "components": [{"type": "Tests.Dancer", "fields": {"danceType": "Spin", "speed": 2.5}}]})");
    Write("build.json", R"({"scenes": ["Level"]})");
    library.RegisterScenes(world);
    world.LoadScene("Level");
    // Stops here if loading failed, since the scene would be empty and the comparisons below would
    // only hide the cause.
    ASSERT_TRUE(Errors().empty()) << Errors().front();

    engine::Json objects =
        engine::ContentWriter(registry, &library).WriteScene(world.activeScene());
    // The objects are indexed below, so the count is asserted first. The parent comes before its
    // child, as in the file.
    ASSERT_EQ(objects.size(), 2U);
    const engine::Json& board = objects[0];
    EXPECT_EQ(board["id"], "board");
    EXPECT_EQ(board["layer"], 3);
    EXPECT_EQ(board["tag"], "Grid");
    // The Transform is written as the first component although the file gives it separately, so
    // the file's own components start at index 1.
    EXPECT_EQ(board["components"][0]["type"], "Transform");
    EXPECT_EQ(board["components"][0]["fields"]["position"], engine::Json::parse("[1, 2, 3]"));
    // The step offset 0.1 must come back as 0.1; a float widened to double, about 0.1000000015,
    // would not compare equal.
    EXPECT_EQ(board["components"][1]["fields"], platform)
        << board["components"][1]["fields"].dump();
    const engine::Json& dancer = objects[1];
    // The path is built from object names, not ids.
    EXPECT_EQ(dancer["path"], "Board/D");
    EXPECT_EQ(dancer["active"], false);
    // The child's position [0, 1, 0] is added to the parent's [1, 2, 3], which has no rotation or
    // scale set, giving [1, 3, 3]. An inactive object still gets its world position.
    EXPECT_EQ(dancer["worldPosition"], engine::Json::parse("[1, 3, 3]"));
    EXPECT_EQ(dancer["components"][1]["fields"],
              engine::Json::parse(R"({"danceType": "Spin", "speed": 2.5})"));
}

}  // namespace
