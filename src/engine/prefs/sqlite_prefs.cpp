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

SqlitePrefs::SqlitePrefs(std::string path, Log& log) : log_(log), path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
    Save(true);
}

std::int32_t SqlitePrefs::GetInt(std::string_view key, std::int32_t fallback) const {
    const PrefsValue* value = Find(key);
    const auto* typed = value ? std::get_if<std::int32_t>(value) : nullptr;
    return typed ? *typed : fallback;
}

float SqlitePrefs::GetFloat(std::string_view key, float fallback) const {
    const PrefsValue* value = Find(key);
    const auto* typed = value ? std::get_if<float>(value) : nullptr;
    return typed ? *typed : fallback;
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view fallback) const {
    const PrefsValue* value = Find(key);
    const auto* typed = value ? std::get_if<std::string>(value) : nullptr;
    return typed ? *typed : std::string(fallback);
}

void SqlitePrefs::SetInt(std::string_view key, std::int32_t value) {
    Touch(key).value = PrefsValue(value);
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    Touch(key).value = PrefsValue(value);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    Slot& slot = Touch(key);
    // Assigning into the string already there keeps its buffer when the key is rewritten.
    auto* text = slot.value ? std::get_if<std::string>(&*slot.value) : nullptr;
    if (text != nullptr) {
        text->assign(value);
    } else {
        slot.value.emplace(std::in_place_type<std::string>, value);
    }
}

bool SqlitePrefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second.value) {
        it->second.value.reset();
        MarkDirty(it);
    }
}

void SqlitePrefs::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

void SqlitePrefs::Reserve(std::string_view key) {
    // An empty slot reads as absent; the list of changes grows to take every known key.
    if (values_.find(key) == values_.end()) {
        values_.emplace(std::string(key), Slot{});
    }
    if (dirty_.capacity() < values_.size()) {
        dirty_.reserve(values_.size() * 2);
    }
}

std::vector<PrefsEntry> SqlitePrefs::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        if (slot.value) {
            entries.push_back({key, *slot.value});
        }
    }
    return entries;
}

void SqlitePrefs::Commit() {
    Save(false);
}

void SqlitePrefs::Save(bool retryNow) {
    if (dirty_.empty() && !clearAll_) {
        return;
    }
    if (!db_) {
        SettlePending();
        return;
    }
    if (failing_ && !retryNow && --retryIn_ > 0) {
        return;
    }
    std::string reason;
    int code = SQLITE_OK;
    if (WritePending(reason, code)) {
        if (failing_) {
            log_.Info("Preference store {0} saves its changes again", path_);
            failing_ = false;
        }
        SettlePending();
        return;
    }
    // A file that turns out damaged while it is written is replaced once; after that, it is
    // treated like any other write failure.
    if (sqlite_file::IsDamage(code) && !recovered_) {
        Recover(reason);
        return;
    }
    if (!failing_) {
        log_.Warning(
            "Preference store {0} could not save its changes ({1}); playing on with them kept in "
            "memory and trying again now and then",
            path_, reason);
    }
    failing_ = true;
    retryIn_ = kRetryEveryCommits;
}

bool SqlitePrefs::WritePending(std::string& reason, int& code) {
    bool ok = Run(begin_.get()) && (!clearAll_ || Run(eraseAll_.get()));
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        ok = WriteSlot((*it)->first, (*it)->second);
    }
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

bool SqlitePrefs::WriteSlot(const std::string& key, const Slot& slot) {
    sqlite3_stmt* statement = slot.value ? upsert_.get() : erase_.get();
    BindText(statement, 1, key);
    if (slot.value) {
        BindValue(statement, *slot.value);
    }
    return Run(statement);
}

// Deletes are settled by dropping their empty slots once the file no longer holds the key.
void SqlitePrefs::SettlePending() {
    for (Values::iterator slot : dirty_) {
        if (slot->second.value) {
            slot->second.dirty = false;
        } else {
            values_.erase(slot);
        }
    }
    dirty_.clear();
    clearAll_ = false;
}

// Every value becomes a change to write, for a new file that holds none of them yet.
void SqlitePrefs::MarkAllDirty() {
    dirty_.clear();
    clearAll_ = false;
    for (auto it = values_.begin(); it != values_.end();) {
        if (!it->second.value) {
            it = values_.erase(it);
            continue;
        }
        it->second.dirty = false;
        MarkDirty(it++);
    }
}

const PrefsValue* SqlitePrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() || !it->second.value ? nullptr : &*it->second.value;
}

void SqlitePrefs::MarkDirty(Values::iterator slot) {
    if (!slot->second.dirty) {
        slot->second.dirty = true;
        dirty_.push_back(slot);
    }
}

SqlitePrefs::Slot& SqlitePrefs::Touch(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{}).first;
    }
    MarkDirty(it);
    return it->second;
}

}  // namespace engine
