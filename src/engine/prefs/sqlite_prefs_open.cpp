#include "engine/prefs/sqlite_prefs.hpp"

#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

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

// The layout is described beside StoredKind; application_id and user_version mark the file as
// this store.
constexpr std::int32_t kApplicationId = 0x47477072;
constexpr std::int64_t kSchemaVersion = 1;
constexpr std::string_view kSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA application_id = {0};"
    "PRAGMA user_version = {1};"
    "COMMIT;";

// Waiting a little for another connection's lock beats failing at once, but a frame must not stall.
constexpr int kBusyTimeoutMs = 100;

// The companions SQLite keeps beside a database; they belong to the broken file when it moves.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

SqliteStatement Prepare(sqlite3* db, std::string_view sql, std::string& reason,
                        unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        statement.reset();
    }
    return statement;
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int size = sqlite3_column_bytes(row, column);
    return text == nullptr ? std::string_view() : std::string_view(text, size);
}

// Runs a statement that answers at least one row and hands the first row to read.
template <class Read>
bool QueryOne(sqlite3* db, std::string_view sql, std::string& reason, Read&& read) {
    SqliteStatement statement = Prepare(db, sql, reason);
    if (!statement) {
        return false;
    }
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        reason = rc == SQLITE_DONE ? "no answer to " + std::string(sql) : sqlite3_errmsg(db);
        return false;
    }
    read(statement.get());
    return true;
}

bool QueryInt(sqlite3* db, std::string_view sql, std::int64_t& value, std::string& reason) {
    return QueryOne(db, sql, reason,
                    [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
}

bool QueryText(sqlite3* db, std::string_view sql, std::string& text, std::string& reason) {
    return QueryOne(db, sql, reason, [&](sqlite3_stmt* row) { text = ColumnText(row, 0); });
}

std::optional<PrefsValue> DecodeValue(sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, 2);
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    switch (sqlite3_column_int64(row, 1)) {
        case detail::kStoredInt: {
            const std::int64_t value = sqlite3_column_int64(row, 2);
            if (type == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                return PrefsValue(static_cast<std::int32_t>(value));
            }
            break;
        }
        case detail::kStoredFloat:
            if (type == SQLITE_FLOAT) {
                return PrefsValue(static_cast<float>(sqlite3_column_double(row, 2)));
            }
            // SQLite stores a NaN as NULL.
            if (type == SQLITE_NULL) {
                return PrefsValue(std::numeric_limits<float>::quiet_NaN());
            }
            break;
        case detail::kStoredString:
            if (type == SQLITE_TEXT) {
                return PrefsValue(std::string(ColumnText(row, 2)));
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Files that are plainly no database are turned down before SQLite opens them, since SQLite would
// otherwise drop or rewrite the journal companions that belong to them.
bool MayBeDatabase(const std::string& path) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::ifstream file(path, std::ios::binary);
    std::array<char, kMagic.size()> header{};
    file.read(header.data(), header.size());
    const auto read = static_cast<std::size_t>(file.gcount());
    return read == 0 || std::string_view(header.data(), read) == kMagic;
}

// The first "<path>.broken-N" that is free together with its companions, so no earlier copy is
// overwritten.
std::string FreeBrokenName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string candidate = path + ".broken-" + std::to_string(n);
        std::error_code error;
        bool taken = fs::exists(candidate, error);
        for (std::string_view suffix : kCompanions) {
            taken = taken || fs::exists(candidate + std::string(suffix), error);
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Companions move first: a stale write-ahead log left beside a fresh file would be replayed into
// it.
std::string MoveAside(const std::string& path, std::error_code& error) {
    const std::string target = FreeBrokenName(path);
    for (std::string_view suffix : kCompanions) {
        const std::string companion = path + std::string(suffix);
        if (fs::exists(companion, error)) {
            fs::rename(companion, target + std::string(suffix), error);
        }
        if (error) {
            return {};
        }
    }
    fs::rename(path, target, error);
    return target;
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path, Log& log) {
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(path, log));
    prefs->Start();
    return prefs;
}

void SqlitePrefs::Start() {
    std::error_code error;
    const fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, error);
    }
    if (error) {
        log_.Error(
            "Preference store {0} could not be created ({1}); keeping preferences in memory only",
            path_, error.message());
        return;
    }
    std::string reason;
    switch (OpenFile(reason)) {
        case OpenResult::Ready:
            return;
        case OpenResult::ReadOnly:
            log_.Error("Preference store {0} is read-only; changes will be kept in memory only",
                       path_);
            return;
        case OpenResult::Broken:
            ReplaceBrokenFile(reason);
            return;
    }
}

void SqlitePrefs::ReplaceBrokenFile(const std::string& reason) {
    std::error_code error;
    if (!fs::is_regular_file(path_, error)) {
        log_.Error(
            "Preference store {0} could not be created ({1}); keeping preferences in memory only",
            path_, reason);
        return;
    }
    const std::string moved = MoveAside(path_, error);
    if (error) {
        log_.Error(
            "Preference store {0} could not be read ({1}) nor moved aside ({2}); keeping "
            "preferences in memory only",
            path_, reason, error.message());
        return;
    }
    std::string freshReason;
    if (OpenFile(freshReason) != OpenResult::Ready) {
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

SqlitePrefs::OpenResult SqlitePrefs::OpenFile(std::string& reason) {
    bool fresh = false;
    if (ReadStore(fresh, reason)) {
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            Close();
            return OpenResult::ReadOnly;
        }
        if (PrepareWrites(fresh, reason)) {
            return OpenResult::Ready;
        }
    }
    Close();
    values_.clear();
    return OpenResult::Broken;
}

bool SqlitePrefs::ReadStore(bool& fresh, std::string& reason) {
    if (!MayBeDatabase(path_)) {
        reason = sqlite3_errstr(SQLITE_NOTADB);
        return false;
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3* db = db_.get();
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::string check;
    if (!QueryText(db, "PRAGMA quick_check(1)", check, reason)) {
        return false;
    }
    if (check != "ok") {
        reason = check;
        return false;
    }
    std::int64_t application = 0;
    std::int64_t version = 0;
    std::int64_t tables = 0;
    if (!QueryInt(db, "PRAGMA application_id", application, reason) ||
        !QueryInt(db, "PRAGMA user_version", version, reason) ||
        !QueryInt(db, "SELECT count(*) FROM sqlite_master", tables, reason)) {
        return false;
    }
    fresh = application == 0 && tables == 0;
    if (fresh) {
        return true;
    }
    if (application != kApplicationId) {
        reason = "not a preference store";
        return false;
    }
    if (version != kSchemaVersion) {
        reason = Format("unknown store version {0}", version);
        return false;
    }
    return LoadValues(reason);
}

bool SqlitePrefs::LoadValues(std::string& reason) {
    SqliteStatement rows = Prepare(db_.get(), "SELECT key, kind, value FROM prefs", reason);
    if (!rows) {
        return false;
    }
    int rc = sqlite3_step(rows.get());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(rows.get())) {
        std::optional<PrefsValue> value = DecodeValue(rows.get());
        const std::string key(ColumnText(rows.get(), 0));
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT || !value) {
            reason = Format("entry '{0}' holds no valid value", key);
            return false;
        }
        values_.insert_or_assign(key, Slot{std::move(value), false});
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_.get());
        return false;
    }
    return true;
}

bool SqlitePrefs::PrepareWrites(bool fresh, std::string& reason) {
    sqlite3* db = db_.get();
    const std::string schema = Format(kSchema, kApplicationId, kSchemaVersion);
    if (fresh && sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    std::string mode;
    if (!QueryText(db, "PRAGMA journal_mode = WAL", mode, reason)) {
        return false;
    }
    if (mode != "wal") {
        log_.Warning("Preference store {0} runs without a write-ahead log (journal mode {1})",
                     path_, mode);
    }
    // A committed change must survive a power loss, not only a crash of the game.
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    const auto prepare = [&](Statement& statement, std::string_view sql) {
        statement = Prepare(db, sql, reason, SQLITE_PREPARE_PERSISTENT);
        return statement != nullptr;
    };
    return prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
           prepare(rollback_, "ROLLBACK") &&
           prepare(upsert_,
                   "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                   "DO UPDATE SET kind = excluded.kind, value = excluded.value") &&
           prepare(erase_, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(eraseAll_, "DELETE FROM prefs");
}

void SqlitePrefs::Close() {
    for (Statement* statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        statement->reset();
    }
    db_.reset();
}

}  // namespace engine
