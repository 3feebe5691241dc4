#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefsValue = std::variant<std::int32_t, float, std::string>;

struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

// The key-value preference store: integers, floats and strings under string keys. A typed read of
// a key that holds another type answers the fallback.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback) const = 0;
    virtual float GetFloat(std::string_view key, float fallback) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Makes room for a key that play may write later, so that its first write allocates nothing;
    // it stores nothing, and the key stays absent until written.
    virtual void Reserve(std::string_view /*key*/) {}

    // Every entry, sorted by key.
    virtual std::vector<PrefsEntry> Entries() const = 0;

    // Makes the writes since the last commit durable; a store with nothing pending does nothing.
    virtual void Commit() = 0;
};

}  // namespace engine
