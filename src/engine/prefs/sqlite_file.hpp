#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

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

// The value of a row (key, kind, value), or nothing when the row holds no valid value.
std::optional<PrefsValue> DecodeValue(sqlite3_stmt* row);

// Whether an error code means the file itself is damaged rather than out of reach.
bool IsDamage(int code);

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
