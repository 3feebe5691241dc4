#pragma once

#include <memory>
#include <string>

#include "engine/base/log.hpp"
#include "engine/prefs/prefs.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

namespace detail {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// The file holds one table, prefs(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID, where
// kind tells whether value is an INTEGER, a REAL or a TEXT; value has no declared type so SQLite
// keeps each as written.
enum StoredKind : std::int64_t { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

}  // namespace detail

namespace sqlite_file {
class FolderLock;
class SkippedRows;
}  // namespace sqlite_file

// How a store is opened: to play (it may create, repair and lock the file) or only to read it
// (nothing on disk is created or moved).
enum class PrefsAccess { Play, ReadOnly };

// A preference store kept in one SQLite file. Reads are answered from memory; writes wait in
// memory until Commit, which saves them all in one transaction. Only a file that does not read as
// a store is moved aside; a file or folder that cannot be written, or a disk that is full, leaves
// the values read and the changes in memory, after one warning, and saving is tried again now
// and then. Opening never fails. The log must outlive the store.
class SqlitePrefs final : private PrefsBackend, public PrefsStore {
public:
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, Log& log,
                                             PrefsAccess access = PrefsAccess::Play);

    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    ~SqlitePrefs() override;

    // False when no file backs the store and writes last only until the process ends.
    bool IsPersistent() const { return db_ != nullptr; }
    // True when another running copy of the program holds the store; nothing was read.
    bool InUse() const { return inUse_; }
    // Why the file could not be read, for a store opened to read only; empty when it was read
    // (a missing file reads as an empty store).
    const std::string& ReadProblem() const { return readProblem_; }
    // True when every change has reached the file.
    bool Saved() const { return db_ != nullptr && !HasChanges(); }
    const std::string& Path() const { return path_; }

private:
    using Statement = detail::SqliteStatement;

    // What reading the file found.
    // Newer: a later version of the game wrote the file; what this one reads is kept in memory.
    enum class ReadResult { Read, Damaged, NotAStore, OutOfReach, Newer };

    SqlitePrefs(std::string path, Log& log);

    void Start(PrefsAccess access);
    void StartReadOnly();
    bool Create(std::string& reason);
    ReadResult ReadFile(int flags, std::string& reason);
    ReadResult ReadLayout(std::string& reason);
    bool LoadValues(std::string& reason);
    bool LoadRows(std::string_view sql, sqlite_file::SkippedRows& skipped, std::string& reason);
    void SetForeignJournalAside();
    bool PrepareWrites(std::string& reason);
    void WarmWrites();
    bool Writable() const;
    void Close();
    void KeepInMemory(const std::string& reason);
    void ReplaceBrokenFile(const std::string& reason);
    void Recover(const std::string& reason);
    bool SaveChanges(const PrefsStore& store) override;
    bool WritePending(std::string& reason, int& code);
    bool WriteChange(const std::string& key, const PrefsValue* value);

    Log& log_;
    std::string path_;
    // The destructor saves whatever is pending without waiting for the next retry.
    bool retryNow_ = false;

    std::unique_ptr<sqlite_file::FolderLock> lock_;
    bool inUse_ = false;
    std::string readProblem_;
    // The layout the file was read with: 0 for an empty file, else its user_version.
    std::int64_t version_ = 0;
    // After a failed save, commits wait this many calls before the next try.
    int retryIn_ = 0;
    bool failing_ = false;
    bool recovered_ = false;
    // The open file is shorter than its header says; it was read with writable_schema on.
    bool cutShort_ = false;

    detail::SqliteDb db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement erase_;
    Statement eraseAll_;
};

}  // namespace engine
