#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.hpp"
#include "app/options.hpp"

namespace {

std::string FakeEnv(const char* name) {
    std::string key = name;
    return key == "HOME" ? "/home/ann" : "";
}
std::string XdgEnv(const char* name) {
    std::string key = name;
    return key == "XDG_DATA_HOME" ? "/data" : (key == "HOME" ? "/home/ann" : "");
}

app::Options Parse(std::vector<std::string_view> args, std::string (*env)(const char*) = FakeEnv) {
    return app::ParseOptions(args, env);
}

TEST(Options, HeadlessRunFlags) {
    auto options = Parse({"--headless", "--scene", "Level_2", "--seconds", "2.5", "--dt", "0.02",
                          "--screen", "1080x1920", "--seed", "7", "--autoplay", "--levels", "20"});
    EXPECT_EQ(options.command, app::Command::Headless);
    EXPECT_EQ(options.scene, "Level_2");
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_DOUBLE_EQ(options.dt, 0.02);
    EXPECT_EQ(options.screenWidth, 1080);
    EXPECT_EQ(options.screenHeight, 1920);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 20);
}

TEST(Options, DataFolderFollowsTheUsersDataHome) {
    EXPECT_EQ(Parse({}).dataDir, "/home/ann/.local/share/groovegrid");
    EXPECT_EQ(Parse({}, XdgEnv).dataDir, "/data/groovegrid");
    EXPECT_EQ(Parse({"prefs", "dump", "--data-dir", "/tmp/x"}).dataDir, "/tmp/x");
}

TEST(Options, CommandsAndTheirArguments) {
    EXPECT_EQ(Parse({"validate", "some/dir"}).contentDir, "some/dir");
    EXPECT_EQ(Parse({"inspect", "--scene", "Level_1"}).command, app::Command::Inspect);
    EXPECT_EQ(Parse({"prefs", "reset"}).command, app::Command::PrefsReset);
}

TEST(Options, BadArgumentsAreUsageErrors) {
    const std::vector<std::vector<std::string_view>> bad = {
        {"--frames"},        {"--frames", "ten"}, {"--screen", "720"},
        {"--dt", "0"},       {"--levels", "0"},   {"--seconds", "1", "--frames", "2"},
        {"inspect"},         {"prefs", "wipe"},   {"fly"},
        {"--seconds", "-1"}, {"--what"},
    };
    for (const auto& args : bad) {
        EXPECT_THROW(Parse(args), app::UsageError) << args.front();
    }
}

TEST(InputScript, ReadsEveryEventKind) {
    auto events = app::ParseInputScript(
        "# a tap and a drag\n0.5 press 100 200\n0.6 move w 1.5 -2\n\n0.7 release\n"
        "1 key Space down\n1.2 key Space up\n",
        "drag.txt");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, engine::ScriptedInput::Kind::Press);
    EXPECT_EQ(events[0].position, (engine::Vec2{100, 200}));
    EXPECT_EQ(events[1].worldPoint, (engine::Vec3{1.5f, 0, -2}));
    EXPECT_DOUBLE_EQ(events[2].time, 0.7);
    EXPECT_EQ(events[3].key, "Space");
    EXPECT_EQ(events[4].kind, engine::ScriptedInput::Kind::KeyUp);
}

TEST(InputScript, MalformedLineNamesItsNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c :
         {Case{"0.1 press 1 2\nsoon press 1 2\n", "s.txt:2: expected a time in seconds"},
          Case{"0.1 jump\n", "s.txt:1: unknown event 'jump' (press, move, release or key)"},
          Case{"0.1 press 5\n", "s.txt:1: expected X Y or w X Z after 'press'"},
          Case{"0.1 release now\n", "s.txt:1: unexpected 'now' at the end"},
          Case{"0.1 key A sideways\n", "s.txt:1: expected 'key NAME down' or 'key NAME up'"}}) {
        try {
            app::ParseInputScript(c.text, "s.txt");
            ADD_FAILURE() << c.text;
        } catch (const app::InputScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
