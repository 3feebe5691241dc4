#pragma once

#include "platform/web/key_value_storage.hpp"

namespace platform {

// The page's window.localStorage (browser build only).
class LocalStorage final : public KeyValueStorage {
public:
    std::optional<std::string> GetItem(std::string_view key) const override;
    bool SetItem(std::string_view key, std::string_view value) override;
    void RemoveItem(std::string_view key) override;
};

}  // namespace platform
