#include "engine/prefs/sqlite_prefs.hpp"

#include <sqlite3.h>

#include <utility>

#include "engine/prefs/sqlite_file.hpp"

namespace engine {

namespace {

// After a failed save the next tries come every this many commits (about two seconds of frames),
// so a full disk is not retried, nor reported, every frame.
constexpr int kRetryEveryCommits = 120;

// Runs a prepared statement to its end and readies it for the next run.
bool Run(sqlite3_stmt* statement) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, const PrefsValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int64(statement, 2, detail::kStoredInt);
        sqlite3_bind_int64(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int64(statement, 2, detail::kStoredFloat);
        sqlite3_bind_double(statement, 3, static_cast<double>(*real));
    } else {
        sqlite3_bind_int64(statement, 2, detail::kStoredString);
        BindText(statement, 3, std::get<std::string>(value));
    }
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::string path, Log& log)
    : PrefsStore(this), log_(log), path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
    retryNow_ = true;
    Commit();
}

bool SqlitePrefs::SaveChanges(const PrefsStore& /*store*/) {
    // Changes with no file to reach are settled in memory.
    if (!db_) {
        return true;
    }
    if (failing_ && !retryNow_ && --retryIn_ > 0) {
        return false;
    }
    std::string reason;
    int code = SQLITE_OK;
    if (WritePending(reason, code)) {
        if (failing_) {
            log_.Info("Preference store {0} saves its changes again", path_);
            failing_ = false;
        }
        return true;
    }
    // A file that turns out damaged while it is written is replaced once; after that, it is
    // treated like any other write failure.
    if (sqlite_file::IsDamage(code) && !recovered_) {
        Recover(reason);
        return !HasChanges();
    }
    if (!failing_) {
        log_.Warning(
            "Preference store {0} could not save its changes ({1}); playing on with them kept in "
            "memory and trying again now and then",
            path_, reason);
    }
    failing_ = true;
    retryIn_ = kRetryEveryCommits;
    return false;
}

bool SqlitePrefs::WritePending(std::string& reason, int& code) {
    bool ok = Run(begin_.get()) && (!ClearsAll() || Run(eraseAll_.get()));
    ForEachChange([&](const std::string& key, const PrefsValue* value) {
        ok = ok && WriteChange(key, value);
    });
    ok = ok && Run(commit_.get());
    if (!ok) {
        reason = sqlite3_errmsg(db_.get());
        code = sqlite3_extended_errcode(db_.get());
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            Run(rollback_.get());
        }
    }
    return ok;
}

// The first save of a connection makes the buffers its write path keeps (the cursor's scratch
// page, the journal's); a save rolled back at open makes them there, so that no frame of play
// allocates them. It changes nothing in the file, and a failure only leaves the work to a save.
void SqlitePrefs::WarmWrites() {
    if (!Run(begin_.get())) {
        return;
    }
    BindText(upsert_.get(), 1, "");
    BindValue(upsert_.get(), PrefsValue(0));
    Run(upsert_.get());
    Run(rollback_.get());
}

bool SqlitePrefs::WriteChange(const std::string& key, const PrefsValue* value) {
    sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
    BindText(statement, 1, key);
    if (value) {
        BindValue(statement, *value);
    }
    return Run(statement);
}

}  // namespace engine
