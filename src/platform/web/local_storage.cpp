#include "platform/web/local_storage.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>

// The item text crosses into the page as UTF-8 through the module's heap. The bodies are
// JavaScript, which the formatter would mangle.
// clang-format off
EM_JS(char*, gg_storage_get, (const char* key, int keyLength), {
    let value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key, keyLength));
    } catch (e) {
        value = null;
    }
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const buffer = _malloc(size);
    stringToUTF8(value, buffer, size);
    return buffer;
});

EM_JS(int, gg_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    // The page shows a notice while the browser refuses writes, beside the game's console line.
    try {
        window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
        if (Module.ggStorageWritten) Module.ggStorageWritten();
        return 1;
    } catch (e) {
        if (Module.ggStorageRefused) Module.ggStorageRefused();
        return 0;
    }
});

EM_JS(void, gg_storage_remove, (const char* key, int keyLength), {
    try {
        window.localStorage.removeItem(UTF8ToString(key, keyLength));
    } catch (e) {
    }
});
// clang-format on

namespace platform {

std::optional<std::string> LocalStorage::GetItem(std::string_view key) const {
    std::unique_ptr<char, decltype(&std::free)> value(
        gg_storage_get(key.data(), static_cast<int>(key.size())), &std::free);
    if (!value) {
        return std::nullopt;
    }
    return std::string(value.get());
}

bool LocalStorage::SetItem(std::string_view key, std::string_view value) {
    return gg_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                          static_cast<int>(value.size())) != 0;
}

void LocalStorage::RemoveItem(std::string_view key) {
    gg_storage_remove(key.data(), static_cast<int>(key.size()));
}

}  // namespace platform
