/*
 * Tests the preference stores in two parts. Typed tests run the same expectations on the memory
 * and the SQLite backend, before and after a reopen, so both must behave alike. The SQLite tests
 * then work on real files in a temporary folder: they write through a store, close it or commit,
 * change the file with raw bytes or a second connection, and open it again to see what was kept,
 * moved aside and logged. Scopes matter throughout, because a store saves pending changes when
 * destroyed and holds its file for itself until then.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>

#include "engine/prefs/memory_prefs.hpp"
#include "engine/prefs/prefs_files.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "support/counting_allocator.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace prefs_files;

// Fallbacks that no test stores. If one equalled a stored value, a getter that wrongly answered
// its fallback would pass unnoticed.
constexpr std::int32_t kIntFallback = -99;
constexpr float kFloatFallback = -99.5f;
constexpr std::string_view kStringFallback = "<fallback>";

// Picks the setter by the type the variant holds. The last branch takes for granted that what is
// neither int nor float is a string; std::get throws if that ever stops being true.
void Write(PrefsStore& store, const std::string& key, const PrefsValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        store.SetInt(key, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        store.SetFloat(key, *real);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Reading a key with each typed getter: only the one of its type may answer something else than
// the fallback.
void ExpectHolds(const PrefsStore& store, const std::string& key, const PrefsValue& value) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(store.HasKey(key));
    const auto* number = std::get_if<std::int32_t>(&value);
    const auto* real = std::get_if<float>(&value);
    const auto* text = std::get_if<std::string>(&value);
    // A key holding int 7 must give 7 here, but -99.5 and "<fallback>" from the other two getters:
    // values are not converted between types.
    EXPECT_EQ(store.GetInt(key, kIntFallback), number ? *number : kIntFallback);
    EXPECT_EQ(store.GetFloat(key, kFloatFallback), real ? *real : kFloatFallback);
    EXPECT_EQ(store.GetString(key, kStringFallback), text ? *text : std::string(kStringFallback));
}

// Asks each typed getter as well as HasKey, so a key that is gone for one but still answers
// another is caught.
void ExpectAbsent(const PrefsStore& store, const std::string& key) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key, kIntFallback), kIntFallback);
    EXPECT_EQ(store.GetFloat(key, kFloatFallback), kFloatFallback);
    EXPECT_EQ(store.GetString(key, kStringFallback), kStringFallback);
}

using EntryList = std::vector<std::pair<std::string, PrefsValue>>;

// Turns entries into plain pairs, so a whole list can be compared with a literal one, order
// included.
EntryList Listed(const std::vector<PrefsEntry>& entries) {
    EntryList pairs;
    for (const auto& entry : entries) {
        pairs.emplace_back(entry.key, entry.value);
    }
    return pairs;
}

// Has no storage to read again, so Reopen leaves the object alone and the second round of checks
// repeats on the same store.
struct MemoryBackend {
    std::unique_ptr<PrefsStore> Open() { return std::make_unique<MemoryPrefs>(); }
    void Reopen(std::unique_ptr<PrefsStore>&) {}
    void ExpectQuietLog() const {}
};

struct SqliteBackend {
    SqliteBackend() { log.AddSink(sink); }
    std::unique_ptr<PrefsStore> Open() { return SqlitePrefs::Open(folder / "prefs.db", log); }
    // The old store must be gone first: its destructor saves what is pending, and while it lives a
    // second store on the same path would only be told that the file is in use.
    void Reopen(std::unique_ptr<PrefsStore>& store) {
        store.reset();
        store = Open();
    }
    // The streamed text is evaluated only when the check fails, so indexing the first entry never
    // touches an empty list.
    void ExpectQuietLog() const { EXPECT_EQ(sink->Entries().size(), 0u) << sink->Texts()[0]; }

    // Declared before the log and the sink, so the folder is removed after them.
    TempFolder folder;
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    Log log;
};

// Every behaviour of the interface, checked in memory and again after the store is reopened:
// the memory store keeps its object, the SQLite store reads its file anew.
template <class Backend>
class PrefsStoreTest : public ::testing::Test {
protected:
    // Each typed test thus also demands that the ordinary operations log nothing.
    void TearDown() override { backend_.ExpectQuietLog(); }

    // Runs the check twice, so it should only read. It must go through the fixture's store pointer
    // each time, because reopening may replace the object. The inner block ends the first trace,
    // so a failure names just the round it belongs to.
    template <class Check>
    void CheckNowAndAfterReopen(Check check) {
        {
            SCOPED_TRACE("before reopening");
            check();
        }
        backend_.Reopen(store_);
        SCOPED_TRACE("after reopening");
        check();
    }

    // Must stay above the store: the store's initialiser calls the backend, and destruction in
    // reverse order closes the store while its folder and log still exist.
    Backend backend_;
    std::unique_ptr<PrefsStore> store_ = backend_.Open();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsStoreTest, Backends);

TYPED_TEST(PrefsStoreTest, ValuesReadBackAsWrittenAndOnlyAsTheirType) {
    // Values that a careless backend would change: a whole float may return as an int, the text
    // "42" as a number, and a string with a zero byte may be cut after its first letter. The last
    // row uses an empty key, which is a valid key.
    const EntryList values = {
        {"int.zero", 0},
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"float.fraction", 0.1f},
        {"float.whole", 3.0f},
        {"float.negative", -1234.5f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.infinite", std::numeric_limits<float>::infinity()},
        {"string.empty", std::string()},
        {"string.digits", std::string("42")},
        {"string.utf8", std::string("Gro\xC3\x9F \xE2\x99\xAA")},
        {"string.nul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
    };
    for (const auto& [key, value] : values) {
        Write(*this->store_, key, value);
    }
    this->store_->Commit();
    this->CheckNowAndAfterReopen([&] {
        for (const auto& [key, value] : values) {
            ExpectHolds(*this->store_, key, value);
        }
        ExpectAbsent(*this->store_, "missing");
    });
}

TYPED_TEST(PrefsStoreTest, RewritingAKeyReplacesValueAndType) {
    // Each step changes the type or the length of what the key holds, and each is committed, so
    // the backend has to replace a stored row of another kind. The last value, -3, must be the one
    // found after reopening.
    const std::vector<PrefsValue> history = {7, 2.5f, std::string("text"),
                                             std::string("longer text"), -3};
    for (const PrefsValue& value : history) {
        Write(*this->store_, "key", value);
        ExpectHolds(*this->store_, "key", value);
        this->store_->Commit();
    }
    this->CheckNowAndAfterReopen([&] { ExpectHolds(*this->store_, "key", history.back()); });
}

TYPED_TEST(PrefsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    this->store_->SetInt("gone", 1);
    this->store_->SetInt("kept", 2);
    this->store_->SetString("back", "old");
    // Puts the three keys into storage first, so the deletions below have to reach the backend and
    // not merely cancel pending writes.
    this->store_->Commit();
    this->store_->DeleteKey("gone");
    this->store_->DeleteKey("back");
    // Deleting and then writing a key without a commit between them must end as a write. Nothing
    // is committed after this, so on SQLite the reopen depends on the save at destruction.
    this->store_->SetString("back", "new");
    this->store_->DeleteKey("never there");
    this->CheckNowAndAfterReopen([&] {
        ExpectAbsent(*this->store_, "gone");
        ExpectAbsent(*this->store_, "never there");
        ExpectHolds(*this->store_, "kept", 2);
        ExpectHolds(*this->store_, "back", std::string("new"));
    });
}

TYPED_TEST(PrefsStoreTest, DeleteAllRemovesEveryKeyButNotLaterWrites) {
    this->store_->SetInt("a", 1);
    this->store_->SetFloat("b", 2.0f);
    this->store_->Commit();
    // At the time of DeleteAll two keys are committed and this one is only pending; both sorts
    // must vanish, while the later write stays.
    this->store_->SetString("c", "pending");
    this->store_->DeleteAll();
    EXPECT_TRUE(this->store_->Entries().empty());
    this->store_->SetInt("after", 3);
    this->store_->Commit();
    this->CheckNowAndAfterReopen([&] {
        ExpectAbsent(*this->store_, "a");
        ExpectAbsent(*this->store_, "b");
        ExpectAbsent(*this->store_, "c");
        EXPECT_EQ(Listed(this->store_->Entries()), (EntryList{{"after", 3}}));
    });
}

TYPED_TEST(PrefsStoreTest, EntriesAreSortedByKey) {
    // Written out of order on purpose. The expected order compares bytes: "B" comes before "a",
    // and "a" before its extension "a.b".
    for (const char* key : {"b", "a.b", "c", "B", "a", "deleted"}) {
        this->store_->SetString(key, std::string("value of ") + key);
    }
    // Rewriting with another type must neither move the key nor list it twice.
    this->store_->SetInt("a", 10);
    this->store_->DeleteKey("deleted");
    const EntryList expected = {{"B", std::string("value of B")},
                                {"a", 10},
                                {"a.b", std::string("value of a.b")},
                                {"b", std::string("value of b")},
                                {"c", std::string("value of c")}};
    this->CheckNowAndAfterReopen([&] { EXPECT_EQ(Listed(this->store_->Entries()), expected); });
}

// Settings rewritten every frame must not cost an allocation once their keys exist.
TYPED_TEST(PrefsStoreTest, RewritingKnownKeysAllocatesNothingOnceWarm) {
    // The keys are built before counting starts, so making them cannot be charged to the store.
    const std::string level = "level";
    const std::string volume = "volume";
    const std::string player = "player";
    // The two texts have 24 and 25 characters, too long for the small buffer of the common
    // standard libraries. A store that did not reuse its memory would therefore allocate on each
    // frame.
    const auto writeFrame = [&](std::int32_t frame) {
        this->store_->SetInt(level, frame);
        this->store_->SetFloat(volume, static_cast<float>(frame) / 8.0f);
        this->store_->SetString(
            player, frame % 2 == 0 ? "first player of the grid" : "second player of the grid");
        this->store_->Commit();
    };
    // Two warm-up frames, one for each text, so buffers have already held the longer one before
    // the counter starts.
    writeFrame(0);
    writeFrame(1);
    testing_support::AllocationCounter allocations;
    for (std::int32_t frame = 2; frame < 12; ++frame) {
        writeFrame(frame);
    }
    EXPECT_EQ(allocations.count(), 0u);
    // Frames 2 to 11 were counted; the last one shows that the writes took effect.
    EXPECT_EQ(this->store_->GetInt(level, 0), 11);
}

// Fixture for behaviour that only the file store has. Tests may open several stores in turn on the
// same path, and the log gathers the messages of all of them, so expected counts run over the
// whole test unless the sink is cleared.
class SqlitePrefsTest : public ::testing::Test {
protected:
    SqlitePrefsTest() { log_.AddSink(sink_); }

    std::unique_ptr<SqlitePrefs> Open() { return SqlitePrefs::Open(path_, log_); }
    std::vector<std::string> Errors() const { return sink_->Texts(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return sink_->Texts(LogLevel::Warning); }

    TempFolder folder_;
    // Built from the folder, which therefore has to be declared first.
    const std::string path_ = folder_ / "prefs.db";
    std::shared_ptr<CaptureSink> sink_ = std::make_shared<CaptureSink>();
    Log log_;
};

TEST_F(SqlitePrefsTest, DestructorSavesWhatIsPendingInTheDocumentedLayout) {
    {
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        store->SetInt("count", 12);
        store->SetFloat("volume", 0.75f);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("name", "Ada");
    }
    // The kind column tells types apart: 0 for int, 1 for float, 2 for text. SQLite stores NaN as
    // NULL, so only kind 1 marks that row as a float, and it must read back as NaN below.
    EXPECT_EQ(RawDb(path_).Rows("SELECT key, kind, typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"count|0|integer", "name|2|text", "nan|1|null",
                                        "volume|1|real"}));
    auto store = Open();
    EXPECT_EQ(store->GetInt("count", 0), 12);
    EXPECT_EQ(store->GetFloat("volume", 0.0f), 0.75f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    EXPECT_EQ(store->GetString("name", ""), "Ada");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SqlitePrefsTest, WritesReachTheFileOnlyAtCommitAllAtOnce) {
    auto store = Open();
    // A second connection sees just what has been committed to the file, not what the store holds
    // in memory.
    RawDb other(path_);
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(other.Prefs().empty());
    store->Commit();
    EXPECT_EQ(other.Prefs(), (std::vector<std::string>{"a|1", "b|2"}));

    // A deletion, a change and a new key wait together. The other connection must see the old rows
    // until the commit and then the three changes at once.
    store->DeleteKey("a");
    store->SetInt("b", 20);
    store->SetInt("c", 30);
    EXPECT_EQ(other.Prefs(), (std::vector<std::string>{"a|1", "b|2"}));
    store->Commit();
    EXPECT_EQ(other.Prefs(), (std::vector<std::string>{"b|20", "c|30"}));

    store->DeleteAll();
    EXPECT_EQ(other.Prefs(), (std::vector<std::string>{"b|20", "c|30"}));
    store->Commit();
    EXPECT_TRUE(other.Prefs().empty());
}

TEST_F(SqlitePrefsTest, FailedCommitWarnsOnceKeepsTheChangesAndRetriesNowAndThen) {
    auto store = Open();
    store->SetInt("kept", 1);
    store->Commit();
    RawDb other(path_);
    // Takes SQLite's write lock on the other connection, so the store's commits fail as locked
    // until the ROLLBACK below.
    other.Exec("BEGIN IMMEDIATE");
    store->SetInt("kept", 2);
    // The pending changes amount to clearing the store and adding one key. The final rows show
    // that the clearing survived the failed attempts too: "kept" is gone.
    store->DeleteAll();
    store->SetInt("new", 3);
    // Many failing commits, as a game that saves each frame would make, must produce a single
    // warning.
    for (int frame = 0; frame < 300; ++frame) {
        store->Commit();
    }
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find(path_), std::string::npos) << Warnings()[0];
    EXPECT_NE(Warnings()[0].find("database is locked"), std::string::npos) << Warnings()[0];
    EXPECT_FALSE(store->Saved());
    EXPECT_EQ(store->GetInt("new", 0), 3);
    other.Exec("ROLLBACK");
    // None of the failed attempts may leave a partial result: the file still holds the first
    // committed value.
    EXPECT_EQ(other.Prefs(), (std::vector<std::string>{"kept|1"}));

    // After a failure not each Commit tries the file again, so the first call after the lock is
    // freed need not save. The loop allows up to 200 calls for a retry to come round.
    for (int frame = 0; frame < 200 && !store->Saved(); ++frame) {
        store->Commit();
    }
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(other.Prefs(), (std::vector<std::string>{"new|3"}));
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_TRUE(sink_->Contains("Preference store " + path_ + " saves its changes again"));
    EXPECT_TRUE(Errors().empty());
}

// Each case leaves a file at the path that is no usable store.
struct Damage {
    // Also becomes the suffix of the generated test name, so it must be unique and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<void(const std::string& path)> make;
};

void WriteRandomBytes(const std::string& path) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::string bytes(8192, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    WriteFile(path, bytes);
}

// A store full enough to span many pages, with the player's progress on its first leaf.
void WriteLargeStore(const std::string& path) {
    // Has no sink, so opening and filling the store adds nothing to the log the test inspects.
    Log quiet;
    auto store = SqlitePrefs::Open(path, quiet);
    store->SetInt("CoinAmount", 350);
    store->SetInt("CurrentLevelIndex", 6);
    // 300 texts of 200 characters take at least 60,000 bytes. With the two numbers that makes 302
    // entries. The uppercase names sort before "key1000", which places them ahead of the filler.
    for (int i = 0; i < 300; ++i) {
        store->SetString("key" + std::to_string(1000 + i), std::string(200, 'x'));
    }
}

void WriteStoreWithoutTable(const std::string& path) {
    // Carries the application id and layout version of a real store but no table, so those two
    // marks must not be enough for the file to be accepted.
    RawDb(path).Exec("PRAGMA application_id = 1195864178; PRAGMA user_version = 2");
}

void WriteForeignDatabase(const std::string& path) {
    // A sound SQLite database that belongs to something else: it opens without error and has to be
    // recognised by its content.
    RawDb(path).Exec(
        "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES "
        "('ada', 10)");
}

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndReplacedByAnEmptyStore) {
    GetParam().make(path_);
    // Read before opening, because the store moves the file away; the copy is compared with these
    // bytes later.
    const std::string damaged = ReadFile(path_);
    const std::string broken = path_ + ".broken-1";
    {
        auto store = Open();
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_EQ(sink_->Entries().size(), 1u);
        const std::string error = Errors()[0];
        // Searching backwards from position 0 can match only at the start, so this demands a
        // prefix.
        EXPECT_EQ(error.rfind("Preference store " + path_ + " could not be read (", 0), 0u)
            << error;
        EXPECT_NE(error.find("moved it to " + broken + " and starting from defaults"),
                  std::string::npos)
            << error;
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("volume", 8);
    }
    EXPECT_EQ(ReadFile(broken), damaged);
    // Opens the replacement once more: it must hold the value written after the damage and, as the
    // next check shows, cause no second error.
    EXPECT_EQ(Open()->GetInt("volume", 0), 8);
    EXPECT_EQ(Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage{"RandomBytes", WriteRandomBytes},
                                           Damage{"TextFile",
                                                  [](const std::string& path) {
                                                      WriteFile(path, "volume=7\n");
                                                  }},
                                           Damage{"ForeignDatabase", WriteForeignDatabase},
                                           Damage{"NoPrefsTable", WriteStoreWithoutTable}),
                         [](const auto& damage) { return damage.param.name; });

// A damaged page or a cut end costs only the values on the pages lost: the rest is saved again in
// a new file, and the damaged one is kept beside it.
TEST_F(SqlitePrefsTest, ADamagedOrCutStoreKeepsEveryValueThatReads) {
    // One case ruins content and keeps the length, the other loses half the file. Both spare the
    // beginning, where the two progress values lie.
    const std::vector<std::pair<std::string, std::function<void(std::string&)>>> damages = {
        {"random bytes over the last page",
         [](std::string& bytes) {
             std::mt19937 random(7);
             for (std::size_t i = bytes.size() - 4096; i < bytes.size(); ++i) {
                 bytes[i] = static_cast<char>(random() & 0xFF);
             }
         }},
        {"cut in the middle", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        const std::string path = folder_ / name;
        WriteLargeStore(path);
        std::string bytes = ReadFile(path);
        damage(bytes);
        WriteFile(path, bytes);
        // Drops the messages of the previous case, since the log is shared and exactly one error
        // is expected for each.
        sink_->Clear();
        {
            auto store = SqlitePrefs::Open(path, log_);
            EXPECT_EQ(store->GetInt("CoinAmount", 0), 350);
            EXPECT_EQ(store->GetInt("CurrentLevelIndex", 0), 6);
            // The bounds prove that the rescue was partial: fewer than the 302 values written, as
            // the damage must cost something, but far more than the two at the front.
            EXPECT_GT(store->Entries().size(), 50u);
            EXPECT_LT(store->Entries().size(), 302u);
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_NE(Errors()[0].find("is damaged"), std::string::npos) << Errors()[0];
            EXPECT_NE(Errors()[0].find("moved it to " + path + ".broken-1"), std::string::npos)
                << Errors()[0];
        }
        // The damaged file is kept byte for byte, and the file in its place is a sound database
        // rather than a patched copy.
        EXPECT_EQ(ReadFile(path + ".broken-1"), bytes);
        EXPECT_EQ(RawDb(path).Rows("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
        EXPECT_EQ(RawDb(path).Rows("SELECT value FROM prefs WHERE key = 'CoinAmount'"),
                  (std::vector<std::string>{"350"}));
    }
}

// A journal beside the store that was written for another database is never rolled into it.
TEST_F(SqlitePrefsTest, AForeignHotJournalIsSetAsideAndTheStoreKept) {
    // The temporary store is destroyed at the end of the statement, which saves the value and
    // releases the file.
    Open()->SetInt("CurrentLevelIndex", 7);
    const std::string other = folder_ / "other.db";
    RawDb foreign(other);
    // A cache of one page cannot hold a change to 40 rows of 3000 bytes, so SQLite has to write
    // pages out in mid-transaction and their old content to the journal file first.
    foreign.Exec(
        "PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF; PRAGMA cache_size = 1;"
        "CREATE TABLE t (x); INSERT INTO t SELECT zeroblob(3000) FROM "
        "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "SELECT i FROM n)");
    // The transaction stays open on purpose: the journal exists on disk only while it is
    // unfinished.
    foreign.Exec("BEGIN; DELETE FROM t; INSERT INTO t VALUES (1)");
    const std::string journal = ReadFile(other + "-journal");
    // The journal's header alone can take 512 bytes, so a larger file shows that it holds saved
    // pages and could really be rolled back.
    ASSERT_GT(journal.size(), 512u);
    // Must come before the ROLLBACK, since in this journal mode ending the transaction deletes the
    // file.
    WriteFile(path_ + "-journal", journal);
    foreign.Exec("ROLLBACK");
    EXPECT_EQ(SqlitePrefs::Open(path_, log_, PrefsAccess::ReadOnly)->GetInt("CurrentLevelIndex", 0),
              7);
    EXPECT_TRUE(fs::exists(path_ + "-journal")) << "reading changes nothing";
    // Opening for writing moves the journal aside whole, and the stored level stays 7.
    EXPECT_EQ(Open()->GetInt("CurrentLevelIndex", 0), 7);
    EXPECT_EQ(ReadFile(path_ + ".foreign-journal-1"), journal);
    EXPECT_FALSE(fs::exists(path_ + "-journal"));
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("journal of another file"), std::string::npos) << Warnings()[0];
    EXPECT_TRUE(Errors().empty());
}

// A later version's layout is read as far as it matches and never written by this version.
TEST_F(SqlitePrefsTest, AStoreOfANewerVersionIsReadIntoMemoryAndLeftAsItIs) {
    Open()->SetInt("CurrentLevelIndex", 9);
    // One above layout version 2, which this store writes.
    RawDb(path_).Exec("PRAGMA user_version = 3");
    const std::string before = ReadFile(path_);
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("CurrentLevelIndex", 0), 9);
        EXPECT_FALSE(store->IsPersistent());
        // The change is visible in this object but must not be saved, neither by the commit nor by
        // the destructor; the byte comparison after the block proves both.
        store->SetInt("CurrentLevelIndex", 10);
        store->Commit();
        EXPECT_EQ(store->GetInt("CurrentLevelIndex", 0), 10);
    }
    EXPECT_EQ(ReadFile(path_), before);
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    ASSERT_EQ(sink_->Entries().size(), 1u);
    EXPECT_NE(Warnings().at(0).find("written by a newer version of the game"), std::string::npos)
        << Warnings()[0];
}

// Links and FIFOs in the data folder are neither followed nor read: the game plays on in memory.
TEST_F(SqlitePrefsTest, AStoreOrLockThatIsNoRegularFileIsNeverOpened) {
    // The target of one of the links. Its text is checked after each case, so a store that wrote
    // through the link would be caught.
    const std::string outside = folder_ / "outside";
    WriteFile(outside, "a file outside the data folder");
    fs::create_directories(folder_ / "data");
    struct Case {
        std::string name;
        std::function<void(const std::string& store)> plant;
        // False for a case where only the lock file is odd and the store itself remains usable.
        bool storeRefused = true;
    };
    const std::vector<Case> cases = {
        {"store is a link", [&](const std::string& store) { fs::create_symlink(outside, store); }},
        {"store is a dangling link",
         [&](const std::string& store) { fs::create_symlink(folder_ / "nowhere", store); }},
        {"store is a FIFO",
         [](const std::string& store) { ASSERT_EQ(mkfifo(store.c_str(), 0644), 0); }},
        {"lock is a dangling link",
         [&](const std::string& store) {
             fs::create_symlink(folder_ / "nowhere", store + ".lock");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string store = (fs::path(folder_ / "data") / "prefs.db").string();
        c.plant(store);
        sink_->Clear();
        {
            // The block closes the store before the checks, so its save at destruction is included
            // in what they see.
            auto prefs = SqlitePrefs::Open(store, log_);
            prefs->SetInt("level", 2);
        }
        if (c.storeRefused) {
            EXPECT_EQ(sink_->Entries().size(), 1u);
            EXPECT_NE(SqlitePrefs::Open(store, log_, PrefsAccess::ReadOnly)->ReadProblem(), "")
                << "a dump names the problem";
        } else {
            // Here the value did reach the file: a link in place of the lock must not cost the
            // player the save.
            EXPECT_EQ(SqlitePrefs::Open(store, log_, PrefsAccess::ReadOnly)->GetInt("level", 0), 2);
        }
        EXPECT_EQ(ReadFile(outside), "a file outside the data folder");
        // Opening a dangling link with leave to create would make its target, so the target's
        // absence shows that no link was followed.
        EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
        // The cases plant their file at the same path and need an empty folder. Removing the
        // folder deletes the links, not what they point to.
        fs::remove_all(folder_ / "data");
        fs::create_directories(folder_ / "data");
    }
}

TEST_F(SqlitePrefsTest, FilesOfACreationThatWasKilledAreRemovedUnderTheLock) {
    WriteFile(path_ + ".new-123-456", "half made");
    WriteFile(path_ + ".new-123-456-journal", "its journal");
    // Its name also begins with "prefs.db", so a clean-up that matched just that much would delete
    // a file of another store.
    WriteFile(folder_ / "prefs.dbx.new-1-2", "another store's");
    Open()->SetInt("level", 1);
    EXPECT_FALSE(fs::exists(path_ + ".new-123-456"));
    EXPECT_FALSE(fs::exists(path_ + ".new-123-456-journal"));
    EXPECT_TRUE(fs::exists(folder_ / "prefs.dbx.new-1-2"));
}

TEST_F(SqlitePrefsTest, LaterDamageNeverOverwritesAnEarlierBrokenCopy) {
    for (const char* content : {"first damage", "second damage"}) {
        WriteFile(path_, content);
        // The returned store is dropped at once; opening alone is what moves the bad file aside.
        // On the second round ".broken-1" is taken, so the number must go up.
        Open();
    }
    EXPECT_EQ(ReadFile(path_ + ".broken-1"), "first damage");
    EXPECT_EQ(ReadFile(path_ + ".broken-2"), "second damage");
    EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(SqlitePrefsTest, CompanionFilesMoveWithTheBrokenFile) {
    WriteFile(path_, "not a database");
    // SQLite finds these companions by the database's name. Left behind, they would sit beside the
    // new store at the same path as if they were its own.
    WriteFile(path_ + "-wal", "old log");
    WriteFile(path_ + "-shm", "old index");
    WriteFile(path_ + "-journal", "old journal");
    Open();
    EXPECT_EQ(ReadFile(path_ + ".broken-1-wal"), "old log");
    EXPECT_EQ(ReadFile(path_ + ".broken-1-shm"), "old index");
    EXPECT_EQ(ReadFile(path_ + ".broken-1-journal"), "old journal");
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SqlitePrefsTest, RowsThatHoldNoValidValueAreSkippedWithOneWarning) {
    {
        auto store = Open();
        for (const char* key : {"CurrentLevelIndex", "kind", "text", "big", "name"}) {
            store->SetInt(key, 7);
        }
    }
    // Four of the five rows are spoiled, each in its own way: an unknown kind, text in an int,
    // 2^32 in an int, which would wrap to 0, and a blob in a text row. The fifth must survive.
    RawDb(path_).Exec(
        "UPDATE prefs SET kind = 9 WHERE key = 'kind';"
        "UPDATE prefs SET value = '7' WHERE key = 'text';"
        "UPDATE prefs SET value = 4294967296 WHERE key = 'big';"
        "UPDATE prefs SET kind = 2, value = x'00ff' WHERE key = 'name'");
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("CurrentLevelIndex", 0), 7);
    EXPECT_EQ(store->Entries().size(), 1u);
    // The keys appear in sorted order, not in the order they were written or spoiled.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Preference store " + path_ +
                              ": skipped 4 entries, which hold no valid value (\"big\", \"kind\", "
                              "\"name\", \"text\")"}));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    // A skipped entry is rewritten when the game writes its key.
    store->SetInt("kind", 3);
    // Closing saves the new value over the skipped row, so the next store reads it as a valid
    // entry.
    store.reset();
    EXPECT_EQ(Open()->GetInt("kind", 0), 3);
}

// A float row takes any number, as every store does: one beyond the float range is held at the
// largest float instead of being narrowed into undefined behaviour.
TEST_F(SqlitePrefsTest, AFloatRowBeyondTheFloatRangeIsHeldAtItsEndAndAWholeNumberIsAFloat) {
    {
        auto store = Open();
        for (const char* key : {"far", "below", "whole"}) {
            store->SetFloat(key, 1.0f);
        }
    }
    RawDb(path_).Exec(
        "UPDATE prefs SET value = 1e300 WHERE key = 'far';"
        "UPDATE prefs SET value = -1e300 WHERE key = 'below';"
        "UPDATE prefs SET value = 3 WHERE key = 'whole'");
    auto store = Open();
    EXPECT_EQ(store->GetFloat("far", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetFloat("below", 0), -std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetFloat("whole", 0), 3.0f);
    // A value held at the limit counts as read, not as skipped, so it raises no warning.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SqlitePrefsTest, ManyBadRowsGiveOneLineWithTheirCountAndTheFirstKeys) {
    Open()->SetInt("CurrentLevelIndex", 4);
    // Makes the keys bad10001 to bad12000. The equal number of digits keeps text order the same as
    // counting order, so the first five named in the warning are known: 5 named and 1995 more make
    // 2000.
    RawDb(path_).Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO prefs SELECT 'bad' || (10000 + i), 9, 0 FROM n");
    EXPECT_EQ(Open()->GetInt("CurrentLevelIndex", 0), 4);
    EXPECT_EQ(Warnings(),
              (std::vector<std::string>{"Preference store " + path_ +
                                        ": skipped 2000 entries, which hold no valid value "
                                        "(\"bad10001\", \"bad10002\", \"bad10003\", "
                                        "\"bad10004\", \"bad10005\" and 1995 more)"}));
}

TEST_F(SqlitePrefsTest, PathsThatLookLikeUrisAreFiles) {
    const fs::path here = fs::current_path();
    // The name must begin with "file:" to look like a URI, so the test uses a relative path and
    // moves into the folder. The current folder belongs to the whole process and is set back at
    // the end.
    fs::current_path(fs::path(path_).parent_path());
    {
        auto store = SqlitePrefs::Open("file:prefs.db?mode=memory", log_);
        store->SetInt("level", 4);
    }
    // Read as a URI, mode=memory would give a database without a file; the name has to be used
    // literally, question mark included.
    EXPECT_TRUE(fs::exists(fs::path(path_).parent_path() / "file:prefs.db?mode=memory"));
    EXPECT_EQ(SqlitePrefs::Open("file:prefs.db?mode=memory", log_)->GetInt("level", 0), 4);
    fs::current_path(here);
}

TEST_F(SqlitePrefsTest, ReadOnlyAccessChangesNothingOnDisk) {
    auto missing = SqlitePrefs::Open(path_, log_, PrefsAccess::ReadOnly);
    // A store that does not exist yet is no problem to report, and looking at it must not create
    // one.
    EXPECT_TRUE(missing->ReadProblem().empty());
    EXPECT_FALSE(fs::exists(path_));
    WriteFile(path_, "not a store");
    auto broken = SqlitePrefs::Open(path_, log_, PrefsAccess::ReadOnly);
    // The problem is handed to the caller instead of the log, which stays empty, and the bad file
    // is not moved.
    EXPECT_NE(broken->ReadProblem(), "");
    EXPECT_EQ(ReadFile(path_), "not a store");
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    EXPECT_TRUE(sink_->Entries().empty());
}

TEST_F(SqlitePrefsTest, ASecondStoreOnTheSameFileIsInUse) {
    auto first = Open();
    first->SetInt("level", 3);
    first->Commit();
    // The first store is still open, so this one must neither wait nor write: it says the file is
    // in use and is not persistent.
    auto second = Open();
    EXPECT_TRUE(second->InUse());
    EXPECT_FALSE(second->IsPersistent());
    // Reading needs no sole hold on the file, so it sees the committed value while the first store
    // is open.
    EXPECT_EQ(SqlitePrefs::Open(path_, log_, PrefsAccess::ReadOnly)->GetInt("level", 0), 3);
    first.reset();
    // The second store is still alive here, which shows that it never took hold of the file.
    EXPECT_FALSE(Open()->InUse());
}

TEST_F(SqlitePrefsTest, AStoreOfTheFirstLayoutIsUpgradedKeepingTheLastRowOfEachKey) {
    {
        RawDb old(path_);
        // The first layout has no unique key, so "level" can appear twice. The later row, 6, is
        // the one to keep, and after the upgrade the key has a single row.
        old.Exec(
            "CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value);"
            "INSERT INTO prefs VALUES ('level', 0, 1), ('name', 2, 'Ada'), ('level', 0, 6);"
            "PRAGMA application_id = 1195864178; PRAGMA user_version = 1");
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("level", 0), 6);
        EXPECT_EQ(store->GetString("name", ""), "Ada");
        store->SetInt("level", 7);
    }
    EXPECT_EQ(RawDb(path_).Rows("SELECT key, value FROM prefs"),
              (std::vector<std::string>{"level|7", "name|Ada"}));
    // The file itself has been brought to version 2, not merely read as if it were.
    EXPECT_EQ(RawDb(path_).Rows("PRAGMA user_version"), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(sink_->Entries().empty());
}

TEST_F(SqlitePrefsTest, UnwritableLocationKeepsPreferencesInMemory) {
    WriteFile(folder_ / "file", "a file, not a folder");
    // A regular file stands where the path needs a folder, so the store cannot be created whatever
    // the user's permissions are.
    const std::string path = folder_ / "file/prefs.db";
    auto store = SqlitePrefs::Open(path, log_);
    EXPECT_FALSE(store->IsPersistent());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find(path), std::string::npos) << Warnings()[0];
    EXPECT_NE(Warnings()[0].find("will not be saved"), std::string::npos) << Warnings()[0];
    store->SetInt("volume", 4);
    store->Commit();
    EXPECT_EQ(store->GetInt("volume", 0), 4);
    // The commit had nowhere to write, but the player has already been told once, so no second
    // message follows.
    EXPECT_EQ(sink_->Entries().size(), 1u);
}

}  // namespace
}  // namespace engine
