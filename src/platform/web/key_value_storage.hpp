#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A browser-style storage of text items under text keys (the page's local storage); writing an
// item replaces it whole, so one item is never seen half written.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    virtual std::optional<std::string> GetItem(std::string_view key) const = 0;
    // Answers false when the item could not be stored (quota exceeded, storage disabled).
    virtual bool SetItem(std::string_view key, std::string_view value) = 0;
    virtual void RemoveItem(std::string_view key) = 0;
};

}  // namespace platform
