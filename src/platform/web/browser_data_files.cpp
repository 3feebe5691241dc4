#include "platform/web/browser_data_files.hpp"

#include <algorithm>

namespace platform {

namespace {

// The text from its `keep`-th last line on; all of it when it has no more lines than that.
std::string_view LastLines(std::string_view text, std::size_t keep) {
    std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::size_t from = 0;
    for (; lines > keep; --lines) {
        from = text.find('\n', from) + 1;
    }
    return text.substr(from);
}

}  // namespace

bool BrowserDataFiles::AppendLine(std::string_view file, std::string_view line) {
    std::string key = std::string(kItemPrefix).append(file);
    std::string text = storage_.GetItem(key).value_or(std::string());
    text.append(line).push_back('\n');
    std::string_view kept = LastLines(text, kKeptLines);
    if (storage_.SetItem(key, kept)) {
        return true;
    }
    // The page's storage is shared with the player's progress: a full one gets the older half of
    // the file back before the line is given up.
    return storage_.SetItem(key, LastLines(kept, kKeptLines / 2));
}

std::string BrowserDataFiles::Describe(std::string_view file) const {
    return "the browser's storage item '" + std::string(kItemPrefix).append(file) + "'";
}

}  // namespace platform
