#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/prefs/sqlite_file.hpp"
#include "engine/prefs/sqlite_heap.hpp"
#include "engine/prefs/sqlite_prefs.hpp"

namespace engine {

namespace detail {

void SqliteCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace detail

namespace {

namespace fs = std::filesystem;
using detail::SqliteStatement;

// Waiting a little for another connection's lock beats failing at once, but a frame must not stall.
constexpr int kBusyTimeoutMs = 100;

// A URI that opens the file as it stands, without the companions a folder that cannot be written
// cannot hold; every byte of the path that is not plainly safe is escaped, so the path stays a
// path.
std::string ImmutableUri(const std::string& path) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, Log& log,
                                               PrefsAccess access) {
    sqlite_heap::Prepare();
    // An absolute path is never taken for a URI, whatever its first characters.
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(error ? path : absolute.string(), log));
    prefs->Start(access);
    return prefs;
}

void SqlitePrefs::Start(PrefsAccess access) {
    if (access == PrefsAccess::ReadOnly) {
        StartReadOnly();
        return;
    }
    std::error_code error;
    fs::create_directories(fs::path(path_).parent_path(), error);
    if (error) {
        KeepInMemory("its folder could not be made: " + error.message());
        return;
    }
    lock_ = std::make_unique<sqlite_file::FolderLock>(path_);
    if (lock_->state() == sqlite_file::FolderLock::State::InUse) {
        inUse_ = true;
        return;
    }
    if (lock_->state() == sqlite_file::FolderLock::State::Held) {
        sqlite_file::RemoveUnfinishedStores(path_);
    }
    if (const std::string why = sqlite_file::NotARegularFile(path_); !why.empty()) {
        KeepInMemory(why);
        return;
    }
    SetForeignJournalAside();
    std::string reason;
    if (!fs::exists(path_, error) && !Create(reason)) {
        KeepInMemory("it could not be created: " + reason);
        return;
    }
    ReadResult read = ReadFile(SQLITE_OPEN_READWRITE, reason);
    if (read == ReadResult::OutOfReach && !Writable()) {
        read = ReadFile(0, reason);
    }
    switch (read) {
        case ReadResult::Read:
            if (!Writable()) {
                KeepInMemory("it cannot be written");
            } else if (!PrepareWrites(reason)) {
                sqlite_file::IsDamage(sqlite3_errcode(db_.get())) ? Recover(reason)
                                                                  : KeepInMemory(reason);
            }
            return;
        case ReadResult::Damaged:
            Writable() ? Recover(reason) : KeepInMemory(reason);
            return;
        case ReadResult::NotAStore:
            ReplaceBrokenFile(reason);
            return;
        case ReadResult::OutOfReach:
            KeepInMemory(reason);
            return;
        case ReadResult::Newer:
            Close();
            log_.Warning(
                "Preference store {0} was written by a newer version of the game ({1}); playing "
                "on with the values this version reads, kept in memory and not saved",
                path_, reason);
            return;
    }
}

// A journal that cannot be this file's is renamed before SQLite would roll it into the store.
void SqlitePrefs::SetForeignJournalAside() {
    if (sqlite_file::JournalMayBelong(path_)) {
        return;
    }
    std::error_code error;
    const std::string moved = sqlite_file::SetJournalAside(path_, error);
    if (error) {
        log_.Warning(
            "Preference store {0} has a journal of another file that could not be set "
            "aside ({1})",
            path_, error.message());
        return;
    }
    log_.Warning("Preference store {0} had a journal of another file beside it; moved it to {1}",
                 path_, moved);
}

// A read changes nothing on disk, except that SQLite rolls back a commit that a killed program
// left half done, which restores what the file held before it.
void SqlitePrefs::StartReadOnly() {
    if (const std::string why = sqlite_file::NotARegularFile(path_); !why.empty()) {
        readProblem_ = why;
        return;
    }
    std::error_code error;
    if (!fs::exists(path_, error)) {
        readProblem_ = error ? error.message() : "";
        return;
    }
    std::string reason;
    // A foreign journal is left where it is and not played: the file is read as it stands.
    ReadResult read = sqlite_file::JournalMayBelong(path_) ? ReadFile(SQLITE_OPEN_READWRITE, reason)
                                                           : ReadResult::OutOfReach;
    if (read == ReadResult::OutOfReach) {
        read = ReadFile(0, reason);
    }
    if (read == ReadResult::Damaged) {
        log_.Warning("Preference store {0} is damaged ({1}); its readable values follow", path_,
                     reason);
    } else if (read == ReadResult::Newer) {
        log_.Warning(
            "Preference store {0} was written by a newer version of the game ({1}); "
            "the values this version reads follow",
            path_, reason);
    } else if (read != ReadResult::Read) {
        ForgetAll();
        readProblem_ = reason;
    }
    Close();
}

bool SqlitePrefs::Create(std::string& reason) {
    return sqlite_file::CreateStore(path_, reason);
}

// flags 0 asks for a read-only look at the file as it stands, for a folder that cannot be written.
SqlitePrefs::ReadResult SqlitePrefs::ReadFile(int flags, std::string& reason) {
    Close();
    if (!sqlite_file::MayBeDatabase(path_)) {
        reason = sqlite3_errstr(SQLITE_NOTADB);
        return ReadResult::NotAStore;
    }
    const bool immutable = flags == 0;
    const std::string name = immutable ? ImmutableUri(path_) : path_;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(
        name.c_str(), &raw,
        (immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : flags) | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return sqlite_file::IsDamage(rc) ? ReadResult::NotAStore : ReadResult::OutOfReach;
    }
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    const ReadResult result = ReadLayout(reason);
    if (immutable && result != ReadResult::Read && result != ReadResult::Damaged &&
        result != ReadResult::Newer) {
        Close();
    }
    return result;
}

// The header's marks are read first and the values next, so that a damaged page further in
// costs only the values on it; the integrity check comes last and only tells whether to recover.
SqlitePrefs::ReadResult SqlitePrefs::ReadLayout(std::string& reason) {
    sqlite3* db = db_.get();
    const auto failed = [&] {
        return sqlite_file::IsDamage(sqlite3_errcode(db)) ? ReadResult::NotAStore
                                                          : ReadResult::OutOfReach;
    };
    std::int64_t application = 0;
    std::int64_t tables = 0;
    const auto readMarks = [&] {
        return sqlite_file::QueryInt(db, "PRAGMA application_id", application, reason) &&
               sqlite_file::QueryInt(db, "PRAGMA user_version", version_, reason) &&
               sqlite_file::QueryInt(db, "SELECT count(*) FROM sqlite_master", tables, reason);
    };
    // A file cut short is refused whole unless SQLite is told to read the pages it still has;
    // this connection never writes the schema, and a damaged store is only read, then replaced.
    std::string ignored;
    bool marked = readMarks();
    if (!marked && sqlite_file::IsDamage(sqlite3_errcode(db)) &&
        sqlite_file::Exec(db, "PRAGMA writable_schema = ON", ignored)) {
        marked = readMarks();
        cutShort_ = marked;
    }
    if (!marked) {
        return failed();
    }
    std::string check;
    if (application == 0 && tables == 0) {
        const bool checked = sqlite_file::QueryText(db, "PRAGMA integrity_check(1)", check, reason);
        if (checked && check == "ok") {
            version_ = 0;
            return ReadResult::Read;
        }
    }
    if (application != sqlite_file::kApplicationId) {
        reason = "not a preference store";
        return ReadResult::NotAStore;
    }
    if (version_ < 1) {
        reason = Format("unknown store version {0}", version_);
        return ReadResult::NotAStore;
    }
    std::int64_t prefsTables = 0;
    if (!sqlite_file::QueryInt(
            db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
            prefsTables, reason)) {
        return failed();
    }
    if (version_ > sqlite_file::kSchemaVersion) {
        if (prefsTables > 0) {
            LoadValues(reason);
        }
        reason = Format("store version {0}", version_);
        return ReadResult::Newer;
    }
    if (prefsTables == 0) {
        reason = "it has no table of preferences";
        return ReadResult::NotAStore;
    }
    const bool loaded = LoadValues(reason);
    if (!loaded && !sqlite_file::IsDamage(sqlite3_errcode(db))) {
        return ReadResult::OutOfReach;
    }
    std::string checkReason;
    const bool checked =
        sqlite_file::QueryText(db, "PRAGMA integrity_check(1)", check, checkReason);
    if (loaded && checked && check == "ok" && !cutShort_) {
        return ReadResult::Read;
    }
    if (loaded) {
        reason = cutShort_ ? "the file is cut short" : checked ? check : checkReason;
    }
    return ReadResult::Damaged;
}

// Rows are read in key order and, when a damaged page stops the scan, once more from the other
// end, so only the rows on the damaged pages are lost.
bool SqlitePrefs::LoadValues(std::string& reason) {
    sqlite_file::SkippedRows skipped;
    bool whole = LoadRows("SELECT key, kind, value FROM prefs", skipped, reason);
    if (!whole && sqlite_file::IsDamage(sqlite3_errcode(db_.get()))) {
        std::string ignored;
        LoadRows(version_ == 1 ? "SELECT key, kind, value FROM prefs ORDER BY rowid DESC"
                               : "SELECT key, kind, value FROM prefs ORDER BY key DESC",
                 skipped, ignored);
    }
    skipped.Report(log_, path_);
    return whole;
}

bool SqlitePrefs::LoadRows(std::string_view sql, sqlite_file::SkippedRows& skipped,
                           std::string& reason) {
    SqliteStatement rows = sqlite_file::Prepare(db_.get(), sql, reason);
    if (!rows) {
        return false;
    }
    int rc = sqlite3_step(rows.get());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(rows.get())) {
        PrefsKind kind = PrefsKind::Int;
        StoredValue value;
        std::string_view key = sqlite_file::ColumnText(rows.get(), 0);
        if (!sqlite_file::DecodeRow(rows.get(), kind, value) ||
            !Restore(key, kind, std::move(value))) {
            skipped.Add(key);
        }
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_.get());
        return false;
    }
    return true;
}

bool SqlitePrefs::PrepareWrites(std::string& reason) {
    sqlite3* db = db_.get();
    // Without spilling, every commit journals page 1 before the file is touched, which is how a
    // journal left beside the store is known for its own (sqlite_file::JournalMayBelong).
    if (!sqlite_file::Exec(db, "PRAGMA cache_spill = OFF", reason)) {
        return false;
    }
    // An empty file is made a store in place; an older store is brought to the current layout.
    if (version_ == 0 && !sqlite_file::CreateLayout(db, reason)) {
        return false;
    }
    if (version_ == 1 && !sqlite_file::Upgrade(db, reason)) {
        return false;
    }
    // A rollback journal needs nothing beside the file while no save is under way, so the store
    // stays readable from a folder that cannot be written; FULL makes a commit survive power loss.
    if (!sqlite_file::Exec(db, "PRAGMA journal_mode = DELETE", reason) ||
        !sqlite_file::Exec(db, "PRAGMA synchronous = FULL", reason)) {
        return false;
    }
    const auto prepare = [&](Statement& statement, std::string_view sql) {
        statement = sqlite_file::Prepare(db, sql, reason, SQLITE_PREPARE_PERSISTENT);
        return statement != nullptr;
    };
    const bool prepared =
        prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
        prepare(rollback_, "ROLLBACK") &&
        prepare(upsert_,
                "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                "DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
        prepare(erase_, "DELETE FROM prefs WHERE key = ?1") &&
        prepare(eraseAll_, "DELETE FROM prefs");
    if (prepared) {
        WarmWrites();
    }
    return prepared;
}

bool SqlitePrefs::Writable() const {
    const std::string folder = fs::path(path_).parent_path().string();
    const bool fileWritable = db_ == nullptr || sqlite3_db_readonly(db_.get(), "main") == 0;
    return fileWritable && ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

void SqlitePrefs::Close() {
    cutShort_ = false;
    for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        statement->reset();
    }
    db_.reset();
}

void SqlitePrefs::KeepInMemory(const std::string& reason) {
    Close();
    log_.Warning(
        "Preference store {0} cannot be written ({1}); playing on with changes kept in memory, "
        "which will not be saved",
        path_, reason);
}

void SqlitePrefs::ReplaceBrokenFile(const std::string& reason) {
    Close();
    ForgetAll();
    std::error_code error;
    const std::string moved = sqlite_file::MoveAside(path_, error);
    if (error) {
        log_.Error(
            "Preference store {0} could not be read ({1}) nor moved aside ({2}); keeping "
            "preferences in memory only",
            path_, reason, error.message());
        return;
    }
    std::string freshReason;
    if (!Create(freshReason) || ReadFile(SQLITE_OPEN_READWRITE, freshReason) != ReadResult::Read ||
        !PrepareWrites(freshReason)) {
        Close();
        log_.Error(
            "Preference store {0} could not be read ({1}); moved it to {2}, but a new one could "
            "not be created ({3}); keeping preferences in memory only",
            path_, reason, moved, freshReason);
        return;
    }
    log_.Error(
        "Preference store {0} could not be read ({1}); moved it to {2} and starting from defaults",
        path_, reason, moved);
}

// The values in memory are what the damaged file still held plus the changes since; they go into
// a new file, and the damaged one is kept beside it.
void SqlitePrefs::Recover(const std::string& reason) {
    recovered_ = true;
    Close();
    std::error_code error;
    const std::string moved = sqlite_file::MoveAside(path_, error);
    std::string freshReason = error ? error.message() : "";
    int code = SQLITE_OK;
    MarkAllChanged();
    if (error || !Create(freshReason) ||
        ReadFile(SQLITE_OPEN_READWRITE, freshReason) != ReadResult::Read ||
        !PrepareWrites(freshReason) || !WritePending(freshReason, code)) {
        KeepInMemory(
            Format("it is damaged ({0}) and could not be replaced: {1}", reason, freshReason));
        return;
    }
    SettlePending();
    log_.Error(
        "Preference store {0} is damaged ({1}); moved it to {2} and saved its {3} readable values "
        "in a new store",
        path_, reason, moved, ValueCount());
}

}  // namespace engine
