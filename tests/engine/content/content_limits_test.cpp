/*
 * Feeds the content library input that is too deep, too large, malformed or aimed at files beyond
 * the content folder, and checks the error that comes back. A test writes files into the fixture's
 * temporary folder and then asks the library for a scene, the scene list or a cleaned path.
 * SceneError turns a thrown ContentError into text, and Shown takes the part that changes from run
 * to run off it, so that expected messages can be written out in full.
 */
#include <gtest/gtest.h>

#include "engine/content/content_fixture.hpp"

// Content that would cost the program its stack, its memory or files outside the folder.
namespace {

class ContentLimits : public content_test::ContentFolderFixture {
protected:
    // A message with the temporary folder before "content/" taken off.
    std::string Shown(const std::string& message) const {
        const std::string prefix = root.parent_path().generic_string() + "/";
        // With position 0, rfind can match at the very start alone, so a message without the
        // prefix comes back unchanged.
        return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
    }
    // Returns the message of the ContentError that loading throws, or "no error" when the scene
    // loads. Another type of exception is not caught here and fails the test.
    std::string SceneError(std::string_view name = "Level") {
        try {
            library.Scene(name);
        } catch (const engine::ContentError& error) {
            return Shown(error.what());
        }
        return "no error";
    }
};

TEST_F(ContentLimits, DeepNestingIsRefusedWithItsLine) {
    WriteScene("Level", "{\"id\": \"a\", \"name\": \"A\",\n\"x\": " + std::string(60000, '[') +
                            std::string(60000, ']') + "}");
    EXPECT_EQ(SceneError(),
              "content/scenes/Level.json: line 2: values nest deeper than 128 levels");
}

TEST_F(ContentLimits, ErrorsQuoteOnlyAShortPrefixOfAWrongValue) {
    std::string huge = "[";
    // An entry has 28 characters, so the value grows to about 560000.
    for (int i = 0; i < 20000; ++i) {
        huge += "[1, \"" + std::string(20, 'x') + "\"],";
    }
    // A last element after the trailing comma keeps the JSON valid, so the error is about the
    // value's type and not its syntax.
    huge += "1]";
    WriteScene("Level", R"({"id": "a", "name": "A", "components": [{"type": "Tests.Dancer",
        "fields": {"speed": )" +
                            huge + "}}]}");
    const std::string error = SceneError();
    // The value is quoted without the space it was written with: [1, "xxxx becomes [1,"xxxx.
    EXPECT_NE(error.find(R"(field "speed": expected a number, got [[1,"xxxx)"), std::string::npos)
        << error.substr(0, 300);
    EXPECT_LT(error.size(), 200u) << error.substr(0, 300);
}

TEST_F(ContentLimits, TemplatesThatMultiplyEachOtherStopAtTheObjectLimit) {
    Write("templates/t0.json", R"({"objects": [{"id": "r", "name": "R"}]})");
    // Each level places the one below it twice under a root of its own, so level n holds 2 *
    // (objects of level n - 1) + 1: 1, 3, 7 and so on up to 2097151 at level 20. Level 14, with
    // 32767, is the first above the limit of 20000.
    for (int level = 1; level <= 20; ++level) {
        const std::string inner = "templates/t" + std::to_string(level - 1) + ".json";
        Write("templates/t" + std::to_string(level) + ".json",
              R"({"objects": [{"id": "r", "name": "R"}, {"id": "a", "template": ")" + inner +
                  R"(", "parent": "r"}, {"id": "b", "template": ")" + inner +
                  R"(", "parent": "r"}]})");
    }
    WriteScene("Level", R"({"id": "all", "template": "templates/t20.json"})");
    const std::string error = SceneError();
    EXPECT_NE(error.find("the file expands to more than 20000 objects"), std::string::npos)
        << error;
}

TEST_F(ContentLimits, NoPathLeadsOutOfTheContentFolder) {
    const std::filesystem::path outside = root.parent_path() / "secret.json";
    // The target exists and holds well-formed content, so a refusal comes from where it lies and
    // not from a missing or broken file.
    std::ofstream(outside) << R"({"objects": [{"id": "s", "name": "SECRET-TEXT"}]})";
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_symlink(outside, root / "scenes/Linked.json");
    EXPECT_EQ(
        SceneError("Linked"),
        R"(content/scenes/Linked.json: path "scenes/Linked.json" leads outside the content folder)");
    EXPECT_EQ(SceneError("../secret"), R"(scene name "../secret" is not a file name of scenes/)");

    // A folder that is a link out of the content, made after a file of the folder above was read.
    const std::filesystem::path outsideFolder = root.parent_path() / "elsewhere";
    std::filesystem::create_directories(outsideFolder);
    std::ofstream(outsideFolder / "t.json") << R"({"objects": [{"id": "s", "name": "S"}]})";
    WriteScene("Placed", R"({"id": "p", "template": "templates/linked/t.json"})");
    std::filesystem::create_directories(root / "templates");
    // This first load fails because the folder is not there yet. It has to run before the link is
    // made, so that the load after it shows that the place of the file is judged again and not
    // remembered.
    EXPECT_NE(SceneError("Placed").find("file not found"), std::string::npos);
    std::filesystem::create_directory_symlink(outsideFolder, root / "templates/linked");
    EXPECT_NE(SceneError("Placed").find("leads outside the content folder"), std::string::npos)
        << SceneError("Placed");

    Write("build.json", R"({"scenes": ["../../etc/passwd"]})");
    try {
        library.SceneNames();
        // Reached only if SceneNames did not throw.
        ADD_FAILURE() << "a scene name with a path was taken";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(
            Shown(error.what()),
            R"(content/build.json: field "scenes": scene name "../../etc/passwd" is not a file name of scenes/)");
    }
}

TEST_F(ContentLimits, PathsAreNormalInsideTheFolderAndRefusedOutsideIt) {
    // Pairs of a given path and the form CleanPath must return. Single dots, doubled slashes and a
    // ".." that stays inside are resolved, "..icon.json" is an ordinary name despite its two dots,
    // and a slash at the end is kept.
    const std::pair<const char*, const char*> kept[] = {
        {"sprites/icon.json", "sprites/icon.json"},
        {"sprites/./icon.json", "sprites/icon.json"},
        {"sprites//icon.json", "sprites/icon.json"},
        {"a/../sprites/icon.json", "sprites/icon.json"},
        {"./sprites/icon.json", "sprites/icon.json"},
        {"sprites/..icon.json", "sprites/..icon.json"},
        {"sprites/icon.json/", "sprites/icon.json/"},
    };
    for (const auto& [given, clean] : kept) {
        EXPECT_EQ(library.CleanPath(given), clean) << given;
    }
    // In "a/../../x.json" the first ".." only undoes "a" and the second one climbs out. Empty and
    // absolute paths are refused as well.
    for (const char* outside : {"", "/etc/passwd", "../x.json", "a/../../x.json", ".."}) {
        EXPECT_THROW(library.CleanPath(outside), engine::ValueError) << outside;
    }
}

TEST_F(ContentLimits, MalformedBuildListNamesItsFile) {
    // 1e400 is correct JSON but lies beyond the largest double, about 1.8e308, so it has to be an
    // error and not become infinity.
    Write("build.json", "{\"scenes\": [1e400]}");
    try {
        library.SceneNames();
        ADD_FAILURE() << "the build list was read";
    } catch (const engine::ContentError& error) {
        EXPECT_EQ(Shown(error.what()), "content/build.json: a number is too large to be read");
    }
}

}  // namespace
