#pragma once

#include <string>

#include "engine/base/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "platform/web/key_value_storage.hpp"

namespace platform {

// The preference store of the browser build: the same keys and values as the SQLite store, kept
// in memory and written at each commit as one storage item, so a closed tab loses at most the
// frame in progress and never leaves a mix of two frames.
class BrowserPrefs final : private engine::PrefsBackend, public engine::PrefsStore {
public:
    static constexpr std::string_view kItemKey = "groovegrid.prefs";

    // Reads the stored item; an item that cannot be read is kept aside under a second key, with
    // an error in the log, and the store starts empty.
    BrowserPrefs(KeyValueStorage& storage, engine::Log& log);

private:
    void Load();
    void LoadItem(const std::string& text);
    bool SaveChanges(const engine::PrefsStore& store) override;

    KeyValueStorage& storage_;
    engine::Log& log_;
    bool warnedWrite_ = false;
};

}  // namespace platform
