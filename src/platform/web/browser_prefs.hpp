#pragma once

#include <memory>
#include <string>

#include "engine/base/log.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "platform/web/key_value_storage.hpp"

namespace platform {

// The preference store of the browser build: the same keys and values as the SQLite store, kept
// in memory and written at each commit as one storage item, so a closed tab loses at most the
// frame in progress and never leaves a mix of two frames.
class BrowserPrefs final : public engine::PrefsStore {
public:
    static constexpr std::string_view kItemKey = "groovegrid.prefs";

    // Reads the stored item; an item that cannot be read is kept aside under a second key, with
    // an error in the log, and the store starts empty.
    BrowserPrefs(KeyValueStorage& storage, engine::Log& log);

    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<engine::PrefsEntry> Entries() const override;
    void Commit() override;

private:
    void Load();

    KeyValueStorage& storage_;
    engine::Log& log_;
    engine::MemoryPrefs values_;
    bool dirty_ = false;
    bool warnedWrite_ = false;
};

}  // namespace platform
