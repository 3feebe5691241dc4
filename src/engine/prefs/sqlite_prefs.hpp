#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// The file holds one table, prefs(key TEXT PRIMARY KEY, kind INTEGER, value), where kind tells
// whether value is an INTEGER, a REAL or a TEXT; value has no declared type so SQLite keeps each
// as written.
enum StoredKind : std::int64_t { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

}  // namespace detail

// A preference store kept in one SQLite file. Reads are answered from memory; writes wait in
// memory until Commit, which saves them all in one transaction. A file that cannot be read is
// moved aside and replaced, and a location that cannot be written leaves the store in memory only,
// so opening never fails. The log must outlive the store.
class SqlitePrefs final : public PrefsStore {
public:
    static std::unique_ptr<SqlitePrefs> Open(const std::string& path, Log& log);

    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;
    ~SqlitePrefs() override;

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefsEntry> Entries() const override;
    void Commit() override;

    // False when no file backs the store and writes last only until the process ends.
    bool IsPersistent() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    using Statement = detail::SqliteStatement;

    // A deleted key stays as an empty slot until the delete is committed.
    struct Slot {
        std::optional<PrefsValue> value;
        bool dirty = false;
    };
    using Values = std::map<std::string, Slot, std::less<>>;

    enum class OpenResult { Ready, ReadOnly, Broken };

    SqlitePrefs(std::string path, Log& log);

    void Start();
    OpenResult OpenFile(std::string& reason);
    bool ReadStore(bool& fresh, std::string& reason);
    bool LoadValues(std::string& reason);
    bool PrepareWrites(bool fresh, std::string& reason);
    void Close();
    void ReplaceBrokenFile(const std::string& reason);
    bool WritePending(std::string& reason);
    bool WriteSlot(const std::string& key, const Slot& slot);
    void SettlePending();

    const PrefsValue* Find(std::string_view key) const;
    void MarkDirty(Values::iterator slot);
    Slot& Touch(std::string_view key);

    Log& log_;
    std::string path_;
    Values values_;
    // The slots changed since the last commit; map iterators stay valid while their slot lives.
    std::vector<Values::iterator> dirty_;
    bool clearAll_ = false;

    detail::SqliteDb db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement erase_;
    Statement eraseAll_;
};

}  // namespace engine
