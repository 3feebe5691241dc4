/*
 * Feeds values of various stored types through PrefsStore's Restore and checks what is accepted,
 * what is clamped to a limit and what is refused. LoadedStore makes Restore callable from the
 * tests, so no file or database is needed. The first test runs a table through one store; the
 * second covers NaN and a key that is restored while a write to it is still pending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/prefs.hpp"

namespace engine {
namespace {

// A store filled the way a backend fills it when it reads its storage in.
class LoadedStore final : public PrefsStore {
public:
    using PrefsStore::Restore;
};

using IntLimits = std::numeric_limits<std::int32_t>;
// The largest finite float; a double beyond it is expected to end here, not at infinity.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// One row of the table. The name doubles as the key, so names must differ: the rows share one
// store, and a repeated key would find the earlier value.
struct RestoreCase {
    const char* name;
    PrefsKind kind;
    StoredValue stored;
    // Matters for whole numbers outside 32 bits: Refuse turns them down, Saturate holds them at
    // the nearer limit. A wrong type is refused under either.
    IntRange range;
    // What the key reads afterwards; nothing when the value is refused.
    std::optional<PrefsValue> read;
};

// Every backend's values pass these checks, so a refusal or a saturation is the same wherever a
// value was kept; nothing is ever wrapped into range.
TEST(PrefsRestore, ValuesAreCheckedAgainstTheirKindAndRangeAlikeForEveryBackend) {
    // 4294967297 is 2^32 + 1, so wrapping into 32 bits would give a harmless looking 1; the table
    // expects a refusal or the maximum instead. The kinds are not symmetric: the real 3.0 is no
    // int, but the whole number 3 is a valid float. 1e300 is held at the float limit, while a real
    // infinity stays infinite.
    const RestoreCase cases[] = {
        {"int", PrefsKind::Int, std::int64_t{-7}, IntRange::Refuse, PrefsValue(-7)},
        {"int at the top", PrefsKind::Int, std::int64_t{IntLimits::max()}, IntRange::Refuse,
         PrefsValue(IntLimits::max())},
        {"int above", PrefsKind::Int, std::int64_t{4294967297}, IntRange::Refuse, std::nullopt},
        {"int below", PrefsKind::Int, std::int64_t{-4294967297}, IntRange::Refuse, std::nullopt},
        {"huge unsigned", PrefsKind::Int, std::uint64_t{18446744073709551615u}, IntRange::Refuse,
         std::nullopt},
        {"small unsigned", PrefsKind::Int, std::uint64_t{12}, IntRange::Refuse, PrefsValue(12)},
        {"above held", PrefsKind::Int, std::int64_t{4294967297}, IntRange::Saturate,
         PrefsValue(IntLimits::max())},
        {"below held", PrefsKind::Int, std::int64_t{-4294967297}, IntRange::Saturate,
         PrefsValue(IntLimits::min())},
        {"unsigned held", PrefsKind::Int, std::uint64_t{18446744073709551615u}, IntRange::Saturate,
         PrefsValue(IntLimits::max())},
        {"fraction", PrefsKind::Int, 1.5, IntRange::Saturate, std::nullopt},
        {"whole real", PrefsKind::Int, 3.0, IntRange::Saturate, std::nullopt},
        {"text as int", PrefsKind::Int, std::string("7"), IntRange::Saturate, std::nullopt},
        {"nothing as int", PrefsKind::Int, std::monostate{}, IntRange::Saturate, std::nullopt},
        {"float", PrefsKind::Float, 0.25, IntRange::Refuse, PrefsValue(0.25f)},
        {"whole float", PrefsKind::Float, std::int64_t{3}, IntRange::Refuse, PrefsValue(3.0f)},
        {"far float", PrefsKind::Float, 1e300, IntRange::Refuse, PrefsValue(kFloatMax)},
        {"far below", PrefsKind::Float, -1e300, IntRange::Refuse, PrefsValue(-kFloatMax)},
        {"infinity", PrefsKind::Float, std::numeric_limits<double>::infinity(), IntRange::Refuse,
         PrefsValue(std::numeric_limits<float>::infinity())},
        {"text as float", PrefsKind::Float, std::string("fast"), IntRange::Refuse, std::nullopt},
        {"text", PrefsKind::String, std::string("Ann"), IntRange::Refuse,
         PrefsValue(std::string("Ann"))},
        {"int as text", PrefsKind::String, std::int64_t{7}, IntRange::Refuse, std::nullopt},
        {"nothing as text", PrefsKind::String, std::monostate{}, IntRange::Refuse, std::nullopt},
    };
    LoadedStore store;
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The return value and the key's presence must agree: a refused value leaves no key
        // behind.
        EXPECT_EQ(store.Restore(c.name, c.kind, c.stored, c.range), c.read.has_value());
        EXPECT_EQ(store.HasKey(c.name), c.read.has_value());
        if (c.read) {
            const auto entries = store.Entries();
            const auto found = std::find_if(entries.begin(), entries.end(),
                                            [&](const PrefsEntry& e) { return e.key == c.name; });
            // Stops here if the key is not listed, since the next line dereferences the iterator.
            ASSERT_NE(found, entries.end());
            EXPECT_EQ(found->value, *c.read);
        }
    }
    EXPECT_FALSE(store.HasChanges()) << "what storage held is no change to save";
}

TEST(PrefsRestore, ANanIsKeptAndARestoredKeyKeepsAPendingWrite) {
    LoadedStore store;
    // NaN equals nothing, itself included, so it cannot go in the table above, which compares with
    // equality.
    EXPECT_TRUE(store.Restore("pitch", PrefsKind::Float, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(store.GetFloat("pitch", 0)));
    // A damaged file is read from both ends, so a key can come in again after it was written.
    store.SetInt("level", 4);
    // The key already has an unsaved write when the older stored value comes in. Restore still
    // reports success, and the key must stay marked as changed.
    EXPECT_TRUE(store.Restore("level", PrefsKind::Int, std::int64_t{2}));
    store.SetInt("level", 5);
    int changes = 0;
    store.ForEachChange([&](const std::string& key, const PrefsValue* value) {
        ++changes;
        EXPECT_EQ(key, "level");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, PrefsValue(5));
    });
    // Two writes with a restore between them leave one change for the key, carrying the last
    // value.
    EXPECT_EQ(changes, 1);
    store.Commit();
    EXPECT_FALSE(store.HasChanges());
}

}  // namespace
}  // namespace engine
