/*
 * Checks the two text readers behind the program's start: command line options and scripted input.
 * Options are parsed from argument lists together with a replaceable environment lookup, so the
 * data folder does not depend on the machine running the tests. Input scripts are parsed against a
 * fixed screen size into timed events and warnings. For both, bad text must throw an error type of
 * its own, and several tests compare the whole message because users read it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/input_script.hpp"
#include "app/options.hpp"

namespace {

// Presses given in pixels are judged against this size.
constexpr engine::Vec2 kScreen{720, 1280};
// The number after the file name is the line counted from 1; these messages are compared in full.
constexpr const char* kBadTime1 = "s.txt:1: expected a time in seconds from 0 to 1000000";
constexpr const char* kBadTime2 = "s.txt:2: expected a time in seconds from 0 to 1000000";
constexpr const char* kBadPress = "s.txt:1: expected X Y or w X Z (finite numbers) after 'press'";

// Only HOME is set; other variables read as an empty string, which the parser takes as unset.
std::string FakeEnv(const char* name) {
    std::string key = name;
    return key == "HOME" ? "/home/ann" : "";
}
// Sets both variables, which lets a test see that the data home wins over HOME.
std::string XdgEnv(const char* name) {
    std::string key = name;
    return key == "XDG_DATA_HOME" ? "/data" : (key == "HOME" ? "/home/ann" : "");
}

// The arguments are only viewed, so a caller must keep their text alive during the call; string
// literals always are.
app::Options Parse(std::vector<std::string_view> args, std::string (*env)(const char*) = FakeEnv) {
    return app::ParseOptions(args, env);
}

TEST(Options, AdvertProviderAndFill) {
    EXPECT_EQ(Parse({}).ads, app::AdsProvider::Simulated);
    EXPECT_DOUBLE_EQ(Parse({}).adFill, 1.0);
    auto options = Parse({"--headless", "--ads", "dummy", "--ad-fill", "0.25"});
    EXPECT_EQ(options.ads, app::AdsProvider::Dummy);
    EXPECT_DOUBLE_EQ(options.adFill, 0.25);
    // Values just outside 0 to 1 are refused, and nan needs a check of its own, since it compares
    // false with both bounds.
    for (std::vector<std::string_view> bad : {std::vector<std::string_view>{"--ads", "real"},
                                              {"--ad-fill", "1.5"},
                                              {"--ad-fill", "-0.1"},
                                              {"--ad-fill", "nan"}}) {
        EXPECT_THROW(Parse(bad), app::UsageError) << bad[0] << " " << bad[1];
    }
}

TEST(Options, HeadlessRunFlags) {
    auto options = Parse({"--headless", "--scene", "Level_2", "--seconds", "2.5", "--dt", "0.02",
                          "--screen", "1080x1920", "--seed", "7", "--autoplay", "--levels", "20"});
    EXPECT_EQ(options.command, app::Command::Headless);
    EXPECT_EQ(options.scene, "Level_2");
    // The length is optional and dereferenced here, so this line relies on the flag having set it.
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_DOUBLE_EQ(options.dt, 0.02);
    EXPECT_EQ(options.screenWidth, 1080);
    EXPECT_EQ(options.screenHeight, 1920);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.levels, 20);
}

TEST(Options, DataFolderFollowsTheUsersDataHome) {
    // With only HOME known, the folder goes under its .local/share; with a data home it goes
    // directly inside that.
    EXPECT_EQ(Parse({}).dataDir, "/home/ann/.local/share/groovegrid");
    EXPECT_EQ(Parse({}, XdgEnv).dataDir, "/data/groovegrid");
    // An explicit folder is taken exactly as written, with no program name added.
    EXPECT_EQ(Parse({"prefs", "dump", "--data-dir", "/tmp/x"}).dataDir, "/tmp/x");
}

TEST(Options, WithoutHomeTheAccountsHomeIsTakenAndARelativeDataHomeIsIgnored) {
    using Env = std::string (*)(const char*);
    // The plus sign turns a lambda without captures into a plain function pointer, the form the
    // two lookups are passed in.
    const auto account = +[]() -> std::string { return "/home/bob"; };
    const auto noAccount = +[]() -> std::string { return ""; };
    const Env none = +[](const char*) -> std::string { return ""; };
    const Env relative = +[](const char* name) -> std::string {
        return std::string(name) == "XDG_DATA_HOME" ? "data" : "";
    };
    // HOME itself can be relative; a dot would make the folder depend on where the program was
    // started, so the account's home is used instead.
    const Env relativeHome =
        +[](const char* name) -> std::string { return std::string(name) == "HOME" ? "." : ""; };
    EXPECT_EQ(app::DefaultDataDir(none, account), "/home/bob/.local/share/groovegrid");
    EXPECT_EQ(app::DefaultDataDir(relative, account), "/home/bob/.local/share/groovegrid");
    EXPECT_EQ(app::DefaultDataDir(relativeHome, account), "/home/bob/.local/share/groovegrid");
    // An absolute data home is enough, so an unknown account home does no harm here.
    EXPECT_EQ(app::DefaultDataDir(XdgEnv, noAccount), "/data/groovegrid");
    // With neither variable nor account there is no place to choose, and that is an error rather
    // than a guess.
    EXPECT_THROW(app::DefaultDataDir(none, noAccount), app::UsageError);
}

TEST(Options, AFrameLengthThatMakesTooManyFramesIsRefused) {
    // One second at 1e-20 a frame would be 1e20 frames.
    EXPECT_THROW(Parse({"--headless", "--dt", "1e-20", "--seconds", "1"}), app::UsageError);
    // The limit also covers the time of a screenshot: 10 seconds at 1e-9 a frame is 1e10 frames.
    EXPECT_THROW(Parse({"--headless", "--dt", "1e-9", "--screenshot", "a.png", "--at", "10"}),
                 app::UsageError);
    // 1000 seconds at 0.001 is a million frames, which is still accepted.
    EXPECT_DOUBLE_EQ(Parse({"--headless", "--dt", "0.001", "--seconds", "1000"}).dt, 0.001);
}

TEST(Options, CommandsAndTheirArguments) {
    EXPECT_EQ(Parse({"validate", "some/dir"}).contentDir, "some/dir");
    EXPECT_EQ(Parse({"inspect", "--scene", "Level_1"}).command, app::Command::Inspect);
    EXPECT_EQ(Parse({"prefs", "reset"}).command, app::Command::PrefsReset);
}

TEST(Options, BadArgumentsAreUsageErrors) {
    // Covers flags without a value, values that are not numbers, out of range or too big for an
    // integer, unknown words, stray arguments, and a run length given both in seconds and in
    // frames. The screen 0x10 reads as width 0 by height 10, not as a hexadecimal number.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--frames"},
        {"--frames", "ten"},
        {"--screen", "720"},
        {"--dt", "0"},
        {"--levels", "0"},
        {"--seconds", "1", "--frames", "2"},
        {"inspect"},
        {"prefs", "wipe"},
        {"fly"},
        {"--seconds", "-1"},
        {"--what"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "1e300"},
        {"--frames", "-1"},
        {"--dt", "1e300"},
        {"--dt", "-inf"},
        {"--screen", "0x10"},
        {"--screen", "10x99999999999"},
        {"--levels", "99999999999"},
        {"--seed", "-1"},
        {"--data-dir", ""},
        {"--scene"},
        {"prefs"},
        {"validate", "a", "b"},
    };
    for (const auto& args : bad) {
        // Prints only the first argument on failure, so every row needs at least one.
        EXPECT_THROW(Parse(args), app::UsageError) << args.front();
    }
}

TEST(Options, VersionAndHelp) {
    EXPECT_EQ(Parse({"--version"}).command, app::Command::Version);
    EXPECT_EQ(Parse({"-h"}).command, app::Command::Help);
    // Help wins even after a complete command.
    EXPECT_EQ(Parse({"prefs", "dump", "--help"}).command, app::Command::Help);
    EXPECT_NE(app::VersionText().find("groovegrid "), std::string::npos);
}

TEST(Options, RefusedValuesNameTheFlagAndTheRange) {
    try {
        Parse({"--seconds", "1e300"});
        // Reached only if nothing was thrown; without it an accepted value would pass unnoticed.
        ADD_FAILURE();
    } catch (const app::UsageError& e) {
        EXPECT_STREQ(e.what(), "invalid value for --seconds: '1e300' (a number from 0 to 1000000)");
    }
}

TEST(Options, UsageTextListsEveryOptionInItsColumn) {
    const std::string& usage = app::UsageText();
    // The spacing is part of the check: descriptions start in the same column whatever the flag's
    // length.
    for (const char* line : {"  --scene NAME      start at this scene",
                             "  --data-dir DIR    where the player's progress is kept",
                             "  --version         print the program's version"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

TEST(InputScript, ReadsEveryEventKind) {
    // Seven lines give five events, because the comment and the blank line are skipped.
    auto script = app::ParseInputScript(
        "# a tap and a drag\n0.5 press 100 200\n0.6 move w 1.5 -2\n\n0.7 release\n"
        "1 key Space down\n1.2 key Space up\n",
        "drag.txt", kScreen);
    EXPECT_TRUE(script.warnings.empty());
    const auto& events = script.events;
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, engine::ScriptedInput::Kind::Press);
    EXPECT_EQ(events[0].position, (engine::Vec2{100, 200}));
    // A world point gives x and z only, so w 1.5 -2 becomes (1.5, 0, -2) with the height at 0.
    EXPECT_EQ(events[1].worldPoint, (engine::Vec3{1.5f, 0, -2}));
    EXPECT_DOUBLE_EQ(events[2].time, 0.7);
    EXPECT_EQ(events[3].key, "Space");
    EXPECT_EQ(events[4].kind, engine::ScriptedInput::Kind::KeyUp);
}

TEST(InputScript, MalformedLineNamesItsNumber) {
    // A script and the exact message it must be refused with.
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c :
         {Case{"0.1 press 1 2\nsoon press 1 2\n", kBadTime2}, Case{"nan press 1 2\n", kBadTime1},
          Case{"inf press 1 2\n", kBadTime1}, Case{"-0.5 press 1 2\n", kBadTime1},
          Case{"1e300 release\n", kBadTime1},
          Case{"0.1 jump\n", "s.txt:1: unknown event 'jump' (press, move, release or key)"},
          Case{"0.1 press 5\n", kBadPress}, Case{"0.1 press nan 5\n", kBadPress},
          Case{"0.1 press 5 -inf\n", kBadPress}, Case{"0.1 press w 1e39 0\n", kBadPress},
          Case{"0.1 release now\n", "s.txt:1: unexpected 'now' at the end"},
          Case{"0.1 key A sideways\n", "s.txt:1: expected 'key NAME down' or 'key NAME up'"}}) {
        try {
            app::ParseInputScript(c.text, "s.txt", kScreen);
            ADD_FAILURE() << c.text;
        } catch (const app::InputScriptError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(InputScript, PressOutsideTheScreenIsAWarningWithItsLine) {
    // Pixels run from 0 to 719, so x 720 is already outside, as is -1. The world press at 100 100
    // gives no warning.
    auto script = app::ParseInputScript(
        "0 press 10 10\n0.1 release\n0.2 press 720 5\n"
        "0.3 press -1 5\n0.4 press w 100 100\n",
        "s.txt", kScreen);
    // A warning does not drop the event: all five lines are kept.
    EXPECT_EQ(script.events.size(), 5u);
    EXPECT_EQ(script.warnings, (std::vector<std::string>{
                                   "s.txt:3: press at (720, 5) is outside the 720x1280 screen",
                                   "s.txt:4: press at (-1, 5) is outside the 720x1280 screen"}));
}

}  // namespace
