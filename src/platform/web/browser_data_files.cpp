#include "platform/web/browser_data_files.hpp"

namespace platform {

bool BrowserDataFiles::AppendLine(std::string_view file, std::string_view line) {
    std::string key = std::string(kItemPrefix).append(file);
    std::string text = storage_.GetItem(key).value_or(std::string());
    text.append(line).push_back('\n');
    return storage_.SetItem(key, text);
}

std::string BrowserDataFiles::Describe(std::string_view file) const {
    return "the browser's storage item '" + std::string(kItemPrefix).append(file) + "'";
}

}  // namespace platform
