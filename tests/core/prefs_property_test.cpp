/*
 * Checks that PlayerPrefsProperty is a thin typed view of the preference store: it reads and
 * writes on access, keeps no copy, and falls back to its default while the key is missing. Int,
 * bool and string are supported, with bool kept as an integer; other types fail on access. One
 * test reopens an SQLite file in a second world to show that values persist, and the last covers
 * two MathExtension helpers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/math_extension.hpp"
#include "core/player_prefs_property.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "support/test_world.hpp"

namespace {

using Templates::Tools::MathExtension;
using Templates::Tools::PlayerPrefsProperty;

class PrefsProperty : public testing_support::TestWorld {};

TEST_F(PrefsProperty, ReadsTheDefaultUntilWrittenAndWritesNothingOnConstruction) {
    PlayerPrefsProperty<int> level("CurrentLevelIndex", 0);
    PlayerPrefsProperty<std::string> name("Name", "nobody");
    // Constructing a property must not store its default; otherwise a later change of the default
    // would have no effect.
    EXPECT_FALSE(world.prefs().HasKey("CurrentLevelIndex"));
    EXPECT_EQ(level.Value(), 0);
    EXPECT_EQ(name.Value(), "nobody");
    level.SetValue(4);
    name.SetValue("Ann");
    // A second property on the same key, with default 9, reads the 4 written through the first.
    EXPECT_EQ(PlayerPrefsProperty<int>("CurrentLevelIndex", 9).Value(), 4) << "no cached copy";
    EXPECT_EQ(world.prefs().GetString("Name", ""), "Ann");
}

TEST_F(PrefsProperty, BoolIsTrueExactlyWhenTheStoredIntegerIsOne) {
    struct Case {
        std::optional<int> stored;
        bool fallback;
        bool expected;
    };
    // The default counts only when nothing is stored. A stored 2 reads as false even with a
    // default of true, because only 1 means true.
    for (Case c : {Case{std::nullopt, true, true}, Case{std::nullopt, false, false},
                   Case{1, false, true}, Case{2, true, false}, Case{0, true, false}}) {
        // Removes the value left by the previous case, so that an empty case really finds no key.
        world.prefs().DeleteKey("Flag");
        if (c.stored) {
            world.prefs().SetInt("Flag", *c.stored);
        }
        EXPECT_EQ(PlayerPrefsProperty<bool>("Flag", c.fallback).Value(), c.expected);
    }
}

TEST_F(PrefsProperty, IntAndBoolOnOneKeyShareTheStoredInteger) {
    PlayerPrefsProperty<bool> flag("Shared", false);
    PlayerPrefsProperty<int> number("Shared", 7);
    // True is stored as 1 and false as 0, which the int property on the same key reads back
    // instead of its default 7.
    flag.SetValue(true);
    EXPECT_EQ(number.Value(), 1);
    flag.SetValue(false);
    EXPECT_EQ(number.Value(), 0);
}

TEST_F(PrefsProperty, UnsupportedTypeFailsAtFirstAccessNotAtConstruction) {
    // Construction succeeds for any of these types; the error comes with the first read or write.
    PlayerPrefsProperty<float> volume("Volume", 0.5f);
    try {
        (void)volume.Value();
        FAIL() << "expected an error";
    } catch (const engine::NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "Not implemented for type System.Single");
    }
    EXPECT_THROW(volume.SetValue(1), engine::NotImplementedError);
    // The failed write must leave the store untouched.
    EXPECT_FALSE(world.prefs().HasKey("Volume"));
}

TEST_F(PrefsProperty, UnsupportedTypeWithoutARuntimeNameIsNamedByItsFullType) {
    PlayerPrefsProperty<std::vector<int>> list("List", {});
    try {
        (void)list.Value();
        FAIL() << "expected an error";
    } catch (const engine::NotImplementedError& e) {
        // A position of 0 from rfind means that the message starts with this text. The rest of the
        // type name is left open, since a vector type may be printed with its allocator.
        EXPECT_EQ(std::string(e.what()).rfind("Not implemented for type std::vector<int", 0), 0u)
            << e.what();
    }
}

// Each world stands for one run of the program over the same store file.
TEST(PrefsPropertyAcrossRuns, AValueWrittenInOneRunIsReadInTheNext) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "gg_prefs_property_runs";
    // Clears what an interrupted earlier run may have left, since an old store would spoil the
    // result.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "prefs.sqlite").string();
    {
        // The inner scope destroys this world before the next one opens the same file.
        engine::World run;
        run.SetPrefs(engine::SqlitePrefs::Open(path, run.log()));
        PlayerPrefsProperty<int>("CurrentLevelIndex", 0).SetValue(5);
        PlayerPrefsProperty<bool>("IsCircleOfLevelsPassed", false).SetValue(true);
        PlayerPrefsProperty<std::string>("Name", "").SetValue("Ann");
        run.Step(1.0 / 60.0);
    }
    {
        engine::World run;
        run.SetPrefs(engine::SqlitePrefs::Open(path, run.log()));
        // The defaults here differ from the written values, so these checks pass only if the
        // values came from the file.
        EXPECT_EQ(PlayerPrefsProperty<int>("CurrentLevelIndex", 0).Value(), 5);
        EXPECT_TRUE(PlayerPrefsProperty<bool>("IsCircleOfLevelsPassed", false).Value());
        EXPECT_EQ(PlayerPrefsProperty<std::string>("Name", "").Value(), "Ann");
    }
    std::filesystem::remove_all(folder);
}

TEST(MathExtensionTest, RemapDoesNotClampAndRangeIncludesBothEnds) {
    // 5 lies halfway through 0 to 10 and maps to 150. 15 lies at one and a half times the range
    // and maps to 250, beyond the target's upper end.
    EXPECT_FLOAT_EQ(MathExtension::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathExtension::Remap(15, 0, 10, 100, 200), 250);
    EXPECT_TRUE(MathExtension::IsInRange(1, 1, 2));
    EXPECT_TRUE(MathExtension::IsInRange(2, 1, 2));
    EXPECT_FALSE(MathExtension::IsInRange(2.5f, 1, 2));
}

}  // namespace
