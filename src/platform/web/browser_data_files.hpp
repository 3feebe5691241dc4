#pragma once

#include <string>

#include "engine/world/data_files.hpp"
#include "platform/web/key_value_storage.hpp"

namespace platform {

// The player's data files (the analytics journal) in the page's storage, one item a file under
// "groovegrid.data." and its name. Each line rewrites the item whole, so a line is in it
// entirely or not at all. A file keeps its last kKeptLines lines, so that the journal never
// grows into the quota the player's progress needs.
class BrowserDataFiles final : public engine::DataFiles {
public:
    static constexpr std::string_view kItemPrefix = "groovegrid.data.";
    static constexpr std::size_t kKeptLines = 400;

    explicit BrowserDataFiles(KeyValueStorage& storage) : storage_(storage) {}

    bool AppendLine(std::string_view file, std::string_view line) override;
    void Prepare(std::string_view) override {}
    std::string Describe(std::string_view file) const override;

private:
    KeyValueStorage& storage_;
};

}  // namespace platform
