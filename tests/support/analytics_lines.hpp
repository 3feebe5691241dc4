#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// An analytics line without the install's record, its last member "install": the event as the
// game reported it, the same on every install.
inline std::string WithoutInstallRecord(std::string_view line) {
    const std::size_t at = line.rfind(",\"install\":{");
    if (at == std::string_view::npos || !line.ends_with("}}")) {
        return std::string(line);
    }
    return std::string(line.substr(0, at)) + "}";
}

// The text with every first-run time, of an event or of a store dump, written as 0: a session
// played back runs later than its recording, and only that time differs.
inline std::string WithFirstRunAtZero(std::string text) {
    for (std::string_view key : {"\"firstRun\":", "\"InstallTime\": \""}) {
        for (std::size_t at = text.find(key); at != std::string::npos;
             at = text.find(key, at + 1)) {
            const std::size_t digits = at + key.size();
            std::size_t end = digits;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
            text.replace(digits, end - digits, "0");
        }
    }
    return text;
}

}  // namespace testing_support
