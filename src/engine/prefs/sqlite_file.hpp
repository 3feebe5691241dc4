#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/log.hpp"

#include "engine/prefs/prefs.hpp"
#include "engine/prefs/sqlite_prefs.hpp"

// The file-level steps of the SQLite preference store: statements, the layout, creation,
// moving a broken file aside and the lock that keeps a second copy of the program out.
namespace engine::sqlite_file {

// application_id and user_version mark the file as this store. Version 2 keeps the values in a
// table clustered on its key, so that no key can ever be stored twice.
constexpr std::int32_t kApplicationId = 0x47477072;
constexpr std::int64_t kSchemaVersion = 2;

detail::SqliteStatement Prepare(sqlite3* db, std::string_view sql, std::string& reason,
                                unsigned flags = 0);
bool QueryInt(sqlite3* db, std::string_view sql, std::int64_t& value, std::string& reason);
bool QueryText(sqlite3* db, std::string_view sql, std::string& text, std::string& reason);
bool Exec(sqlite3* db, std::string_view sql, std::string& reason);
std::string_view ColumnText(sqlite3_stmt* row, int column);

// The kind and stored value of a row (key, kind, value); false when the row names no key or no
// kind, and the store then has nothing to check.
bool DecodeRow(sqlite3_stmt* row, PrefsKind& kind, StoredValue& value);

// Whether an error code means the file itself is damaged rather than out of reach.
bool IsDamage(int code);

// Why a path that exists is no file to read the store from (a symbolic link, a FIFO, a folder);
// empty for a regular file or a missing one.
std::string NotARegularFile(const std::string& path);

// False when "<path>-journal" is a hot journal that cannot have been written for the file at
// path; such a journal must never be rolled back into the store.
bool JournalMayBelong(const std::string& path);

// Renames "<path>-journal" to the first free "<path>.foreign-journal-N" and answers that name.
std::string SetJournalAside(const std::string& path, std::error_code& error);

// Removes the files that a creation killed before it was linked into place left beside path
// ("<path>.new-PID-N" and their companions); called only while the folder lock is held.
void RemoveUnfinishedStores(const std::string& path);

// Rows that hold no valid value: one line reports how many, with the first few keys.
class SkippedRows {
public:
    void Add(std::string_view key);
    void Report(Log& log, const std::string& path) const;

private:
    static constexpr std::size_t kKeysShown = 5;
    std::size_t count_ = 0;
    std::vector<std::string> first_;
};

// Files that are plainly no database are turned down before SQLite opens them, since SQLite would
// otherwise drop or rewrite the journal companions that belong to them.
bool MayBeDatabase(const std::string& path);

// Makes an empty database a store of the current layout.
bool CreateLayout(sqlite3* db, std::string& reason);

// Brings a version 1 store (a plain table with a separate key index) to the current layout.
bool Upgrade(sqlite3* db, std::string& reason);

// Creates an empty store at path in one step: it is built under another name and linked into
// place, so no other program ever sees a half-made file. False with the reason when it cannot;
// true also when another program created the file first.
bool CreateStore(const std::string& path, std::string& reason);

// Moves the file and its companions to the first free "<path>.broken-N" and answers that name.
std::string MoveAside(const std::string& path, std::error_code& error);

// An exclusive lock on "<path>.lock" held while it lives; the kernel drops it when the process
// ends, however it ends.
class FolderLock {
public:
    enum class State { Held, InUse, Unavailable };

    explicit FolderLock(const std::string& storePath);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace engine::sqlite_file
