/*
 * Does the file work beneath an SQLite preference store: building it, upgrading its table,
 * decoding its rows and judging files that may be broken or foreign. CreateStore builds a database
 * under a temporary name and then puts it in place, so a half-built one does not bear the store's
 * name. MayBeDatabase and JournalMayBelong read raw bytes without opening the database through
 * SQLite, and MoveAside and SetJournalAside rename what cannot be used. The SQL helpers answer
 * false or an empty statement on failure and leave the cause in reason.
 */
#include "engine/prefs/sqlite_file.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <vector>

#include "engine/base/format.hpp"
#include "engine/base/regular_file.hpp"

namespace engine::sqlite_file {

namespace {

namespace fs = std::filesystem;

// One transaction covers the table and both header numbers, so a database gets all of them or
// none.
constexpr std::string_view kSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;"
    "PRAGMA application_id = {0};"
    "PRAGMA user_version = {1};"
    "COMMIT;";

// Later rows of a key win, as they did when version 1 read the file.
constexpr std::string_view kUpgrade =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs_by_key (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;"
    "INSERT OR REPLACE INTO prefs_by_key SELECT key, kind, value FROM prefs "
    "WHERE typeof(key) = 'text' AND key IS NOT NULL ORDER BY rowid;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_by_key RENAME TO prefs;"
    "PRAGMA user_version = {0};"
    "COMMIT;";

// The companions SQLite keeps beside a database; they belong to the broken file when it moves.
constexpr std::array<std::string_view, 3> kCompanions{"-wal", "-shm", "-journal"};

// Counts up until neither the name nor a companion of it exists. If only a "-wal" file of broken-1
// is left over, broken-2 is tried, so that the moved file does not end up beside a log that is not
// its own.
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

void RemoveWithCompanions(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (std::string_view suffix : kCompanions) {
        fs::remove(path + std::string(suffix), ignored);
    }
}

// Places the finished file without ever replacing one that another program made meanwhile.
bool LinkIntoPlace(const std::string& built, const std::string& path, std::string& reason) {
    // EEXIST means another program finished first. Its file is kept and there is a store to open,
    // so this counts as success.
    if (::link(built.c_str(), path.c_str()) == 0 || errno == EEXIST) {
        return true;
    }
    // Some file systems have no hard links; the folder lock keeps other copies out there.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
        std::error_code error;
        if (fs::exists(path, error)) {
            return true;
        }
        // rename replaces an existing target, hence the check just before it.
        fs::rename(built, path, error);
        reason = error ? error.message() : "";
        return !error;
    }
    reason = std::strerror(errno);
    return false;
}

}  // namespace

// The length is passed along, so sql need not end in a null. Only the first statement in sql is
// compiled.
detail::SqliteStatement Prepare(sqlite3* db, std::string_view sql, std::string& reason,
                                unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
    detail::SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        statement.reset();
    }
    return statement;
}

// The text is fetched before its size, because fetching may convert the value and change its
// length. The view points into SQLite's memory and ends when the statement steps, resets or is
// finalized, so callers copy what they keep. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    const int size = sqlite3_column_bytes(row, column);
    return text == nullptr ? std::string_view() : std::string_view(text, size);
}

namespace {

// Runs a statement that answers at least one row and hands the first row to read.
template <class Read>
bool QueryOne(sqlite3* db, std::string_view sql, std::string& reason, Read&& read) {
    detail::SqliteStatement statement = Prepare(db, sql, reason);
    if (!statement) {
        return false;
    }
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE is no error to SQLite and leaves no useful message, so the reason names the
        // query instead.
        reason = rc == SQLITE_DONE ? "no answer to " + std::string(sql) : sqlite3_errmsg(db);
        return false;
    }
    read(statement.get());
    return true;
}

}  // namespace

bool QueryInt(sqlite3* db, std::string_view sql, std::int64_t& value, std::string& reason) {
    return QueryOne(db, sql, reason,
                    [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
}

bool QueryText(sqlite3* db, std::string_view sql, std::string& text, std::string& reason) {
    return QueryOne(db, sql, reason, [&](sqlite3_stmt* row) { text = ColumnText(row, 0); });
}

bool Exec(sqlite3* db, std::string_view sql, std::string& reason) {
    // sqlite3_exec needs null-terminated text, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        // A script that fails after its BEGIN leaves the transaction open, and later statements
        // would run inside it. The reason is copied first, since the rollback replaces SQLite's
        // message.
        if (sqlite3_get_autocommit(db) == 0) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return false;
    }
    return true;
}

// Expects the columns key, kind and value in that order. False means that the key is not text or
// the kind is not a known code. True does not promise that the value fits the kind: an integer
// kind with a text value passes here and is refused by PrefsStore::Restore.
bool DecodeRow(sqlite3_stmt* row, PrefsKind& kind, StoredValue& value) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT ||
        sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return false;
    }
    switch (sqlite3_column_int64(row, 1)) {
        case detail::kStoredInt:
            kind = PrefsKind::Int;
            break;
        case detail::kStoredFloat:
            kind = PrefsKind::Float;
            break;
        case detail::kStoredString:
            kind = PrefsKind::String;
            break;
        default:
            return false;
    }
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER:
            value = std::int64_t{sqlite3_column_int64(row, 2)};
            break;
        case SQLITE_FLOAT:
            value = sqlite3_column_double(row, 2);
            break;
        case SQLITE_TEXT:
            value = std::string(ColumnText(row, 2));
            break;
        case SQLITE_NULL:
            // SQLite stores a NaN as NULL.
            value = kind == PrefsKind::Float ? StoredValue(std::numeric_limits<double>::quiet_NaN())
                                             : StoredValue();
            break;
        default:
            // A blob, the one type left, becomes monostate, which Restore refuses for every kind.
            value = std::monostate{};
            break;
    }
    return true;
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xFF is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

namespace {

// Reads up to size bytes at offset; answers how many it got.
std::size_t ReadAt(int descriptor, char* into, std::size_t size, off_t offset) {
    std::size_t done = 0;
    // pread may give less than was asked, so reading goes on until the buffer is full. End of file
    // and an error both show as a short count.
    while (done < size) {
        const ssize_t got =
            ::pread(descriptor, into + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The page size a database header gives (offset 16, where 1 stands for 65536).
std::uint32_t HeaderPageSize(const unsigned char* header) {
    const std::uint32_t size = (std::uint32_t{header[16]} << 8) | header[17];
    return size == 1 ? 65536 : size;
}

}  // namespace

// An empty answer means no objection, which includes a path that lstat cannot find. lstat looks at
// the link itself; stat would follow it and never report one.
std::string NotARegularFile(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return S_ISLNK(status.st_mode) ? "it is a symbolic link" : "it is not a regular file";
}

bool MayBeDatabase(const std::string& path) {
    // The length is given so that the closing null counts as the 16th byte; a view made from the
    // literal alone would stop at 15.
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    FileDescriptor file(OpenRegularFile(path, O_RDONLY));
    if (file.get() < 0) {
        // A missing file may still become a database, and so may an empty one below, which SQLite
        // takes as a database without content. Other failures to open answer false.
        return errno == ENOENT;
    }
    std::array<char, kMagic.size()> header{};
    const std::size_t read = ReadAt(file.get(), header.data(), header.size(), 0);
    return read == 0 || std::string_view(header.data(), read) == kMagic;
}

// A hot journal of this store holds the page 1 it had before the interrupted commit, since every
// commit journals page 1 (its change counter) before the file is touched; a journal whose header
// gives another page size, that holds no page, or whose page 1 names another application, was
// written for another file, and rolling it back would overwrite the store with foreign pages.
bool JournalMayBelong(const std::string& path) {
    FileDescriptor journal(OpenRegularFile(path + "-journal", O_RDONLY));
    FileDescriptor store(OpenRegularFile(path, O_RDONLY));
    if (journal.get() < 0 || store.get() < 0) {
        // Without a journal to open there is nothing to refuse; a journal beside a store that
        // cannot be opened is refused.
        return journal.get() < 0;
    }
    constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char header[28] = {};
    unsigned char dbHeader[100] = {};
    if (ReadAt(journal.get(), reinterpret_cast<char*>(header), sizeof header, 0) < sizeof header ||
        std::memcmp(header, kJournalMagic, sizeof kJournalMagic) != 0) {
        // Not a hot journal (a zeroed or cut header): SQLite does not play it back.
        return true;
    }
    if (ReadAt(store.get(), reinterpret_cast<char*>(dbHeader), sizeof dbHeader, 0) <
        sizeof dbHeader) {
        // A store shorter than its 100-byte header gives no page size to compare, so the journal
        // cannot be matched to it.
        return false;
    }
    const std::uint32_t sectorSize = BigEndian32(header + 20);
    const std::uint32_t pageSize = BigEndian32(header + 24);
    std::uint32_t records = BigEndian32(header + 8);
    // These sizes set the buffer and the offsets below, so they are bounded first. Matching the
    // store's own page size also holds pageSize to 65536 at most.
    if (pageSize != HeaderPageSize(dbHeader) || pageSize < 512 || sectorSize < 512 ||
        sectorSize > 65536) {
        return false;
    }
    struct stat status {};
    // A record is a 4-byte page number, the page and a 4-byte checksum, hence the 8 extra bytes.
    const off_t recordSize = static_cast<off_t>(pageSize) + 8;
    if (fstat(journal.get(), &status) != 0) {
        return false;
    }
    const off_t stored = (status.st_size - sectorSize) / recordSize;
    // A count of 0xFFFFFFFF leaves the number to be worked out from the file size, and a count
    // beyond what the file holds is cut down. With 512-byte sectors and 4096-byte pages, 8720
    // bytes hold (8720 - 512) / 4104 = 2 records.
    if (records == 0xFFFFFFFF || records > stored) {
        records = static_cast<std::uint32_t>(std::max<off_t>(0, stored));
    }
    std::vector<unsigned char> page(pageSize);
    for (std::uint32_t i = 0; i < records; ++i) {
        const off_t at = static_cast<off_t>(sectorSize) + static_cast<off_t>(i) * recordSize;
        unsigned char number[4];
        if (ReadAt(journal.get(), reinterpret_cast<char*>(number), 4, at) < 4) {
            return false;
        }
        // Only page 1 carries the database header, so records of other pages are passed over.
        if (BigEndian32(number) != 1) {
            continue;
        }
        if (ReadAt(journal.get(), reinterpret_cast<char*>(page.data()), pageSize, at + 4) <
            pageSize) {
            return false;
        }
        // Page 1 begins with the database header, which keeps the application id at offset 68.
        return BigEndian32(page.data() + 68) == static_cast<std::uint32_t>(kApplicationId) &&
               HeaderPageSize(page.data()) == pageSize;
    }
    return false;
}

std::string SetJournalAside(const std::string& path, std::error_code& error) {
    const std::string journal = path + "-journal";
    for (int n = 1;; ++n) {
        std::string candidate = path + ".foreign-journal-" + std::to_string(n);
        // symlink_status counts a dangling link as taken, where following it would call the name
        // free. The candidate is returned even when the rename fails, so callers must look at
        // error.
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            fs::rename(journal, candidate, error);
            return candidate;
        }
    }
}

// Clears what an interrupted CreateStore left behind, companions included, since their names begin
// alike. The process id in a name is not looked at, so this must not run while another process is
// building a store.
void RemoveUnfinishedStores(const std::string& path) {
    const fs::path store(path);
    const std::string prefix = store.filename().string() + ".new-";
    std::error_code error;
    fs::directory_iterator entries(store.parent_path().empty() ? "." : store.parent_path(), error);
    // Names are collected first, because it is unspecified whether a directory walk still sees
    // entries removed during it.
    std::vector<fs::path> unfinished;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (entries->path().filename().string().rfind(prefix, 0) == 0) {
            unfinished.push_back(entries->path());
        }
    }
    for (const fs::path& file : unfinished) {
        fs::remove(file, error);
    }
}

// Keys beyond kKeysShown are counted but not kept, so the list stays short however many rows are
// skipped.
void SkippedRows::Add(std::string_view key) {
    ++count_;
    if (first_.size() < kKeysShown) {
        first_.push_back(QuotePrefix(key));
    }
}

void SkippedRows::Report(Log& log, const std::string& path) const {
    if (count_ == 0) {
        return;
    }
    std::string keys;
    for (const std::string& key : first_) {
        keys += (keys.empty() ? "" : ", ") + key;
    }
    // With 12 rows skipped and 5 keys kept, the list ends in "and 7 more".
    if (count_ > first_.size()) {
        keys += Format(" and {0} more", count_ - first_.size());
    }
    log.Warning(count_ == 1 ? "Preference store {0}: skipped {1} entry, which holds no valid value "
                              "({2})"
                            : "Preference store {0}: skipped {1} entries, which hold no valid "
                              "value ({2})",
                path, count_, keys);
}

bool CreateLayout(sqlite3* db, std::string& reason) {
    return Exec(db, Format(kSchema, kApplicationId, kSchemaVersion), reason);
}

// The table is rebuilt in one transaction, so a failing step is rolled back by Exec and the old
// layout and version remain. Rows whose key is not text are left behind.
bool Upgrade(sqlite3* db, std::string& reason) {
    return Exec(db, Format(kUpgrade, kSchemaVersion), reason);
}

bool CreateStore(const std::string& path, std::string& reason) {
    // The process id and a random number keep two builders apart, and ".new-" is the mark
    // RemoveUnfinishedStores looks for. The file lies in the store's own folder because neither
    // link nor rename crosses file systems.
    const std::string built =
        path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(built.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    detail::SqliteDb db(raw);
    bool ok = rc == SQLITE_OK;
    if (!ok) {
        // SQLite gives a handle even for most failed opens; when it could not allocate one, only
        // the result code can be turned into text.
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    }
    ok =
        ok && Exec(db.get(), "PRAGMA synchronous = FULL", reason) && CreateLayout(db.get(), reason);
    // The database is closed before it gets its final name, so that no connection still works
    // under the temporary one.
    db.reset();
    ok = ok && LinkIntoPlace(built, path, reason);
    // After a link the store has its own name for the same file, so removing the temporary name
    // leaves it whole.
    RemoveWithCompanions(built);
    return ok;
}

std::string MoveAside(const std::string& path, std::error_code& error) {
    const std::string target = FreeBrokenName(path);
    // Companions move first: a stale log left beside a fresh file would be replayed into it.
    for (std::string_view suffix : kCompanions) {
        const std::string companion = path + std::string(suffix);
        if (fs::exists(companion, error)) {
            fs::rename(companion, target + std::string(suffix), error);
        }
        // exists clears error for a companion that is merely missing, so only a real failure stops
        // here, with the main file still in place.
        if (error) {
            return {};
        }
    }
    fs::rename(path, target, error);
    return target;
}

FolderLock::FolderLock(const std::string& storePath) {
    const std::string path = storePath + ".lock";
    fd_ = OpenRegularFile(path, O_RDWR | O_CREAT);
    // A folder that cannot be written is still locked through a lock file that is already there.
    if (fd_ < 0) {
        fd_ = OpenRegularFile(path, O_RDONLY);
    }
    if (fd_ < 0) {
        return;
    }
    // LOCK_NB answers at once with EWOULDBLOCK when another holder has the lock. Other failures
    // leave state_ as it was initialised.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::InUse;
    }
}

// Closing the descriptor gives up the lock. The lock file stays, since after a removal two
// processes could each lock a different file under the same name.
FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace engine::sqlite_file
