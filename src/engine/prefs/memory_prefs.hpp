#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/prefs.hpp"

namespace engine {

// A preference store that lives only as long as the process: for tests, tools and the fallback
// when no file can be kept.
class MemoryPrefs final : public PrefsStore {
public:
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<PrefsEntry> Entries() const override;
    void Commit() override {}

private:
    const PrefsValue* Find(std::string_view key) const;
    PrefsValue& Slot(std::string_view key);

    std::map<std::string, PrefsValue, std::less<>> values_;
};

}  // namespace engine
