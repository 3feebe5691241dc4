/*
 * Keeps preferences in a map in memory. Typed reads go through Find and ReadOr, which answer the
 * fallback both for an absent key and for a value of another type, without converting. Writes go
 * through Slot, which adds a missing entry first, so a set may change the type that a key holds.
 */
#include "engine/prefs/memory_prefs.hpp"

#include <utility>

namespace engine {

namespace {

// The fallback becomes a T only when it is needed, so a string_view fallback is not copied when
// the key holds a string.
template <class T, class F>
T ReadOr(const PrefsValue* value, F&& fallback) {
    if (value != nullptr) {
        if (const T* typed = std::get_if<T>(value)) {
            return *typed;
        }
    }
    return T(std::forward<F>(fallback));
}

}  // namespace

std::int32_t MemoryPrefs::GetInt(std::string_view key, std::int32_t fallback) const {
    return ReadOr<std::int32_t>(Find(key), fallback);
}

float MemoryPrefs::GetFloat(std::string_view key, float fallback) const {
    return ReadOr<float>(Find(key), fallback);
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view fallback) const {
    return ReadOr<std::string>(Find(key), fallback);
}

void MemoryPrefs::SetInt(std::string_view key, std::int32_t value) {
    Slot(key) = value;
}

void MemoryPrefs::SetFloat(std::string_view key, float value) {
    Slot(key) = value;
}

void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsValue& slot = Slot(key);
    // Assigning into the string already there keeps its buffer when the key is rewritten.
    if (auto* text = std::get_if<std::string>(&slot)) {
        text->assign(value);
    } else {
        // A new slot, or one that held a number, has no string to reuse, so the variant changes
        // type here.
        slot.emplace<std::string>(value);
    }
}

bool MemoryPrefs::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void MemoryPrefs::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPrefs::DeleteAll() {
    values_.clear();
}

std::vector<PrefsEntry> MemoryPrefs::Entries() const {
    std::vector<PrefsEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    return entries;
}

const PrefsValue* MemoryPrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// A new key starts as the integer 0, the variant's first alternative, until the caller writes its
// value.
PrefsValue& MemoryPrefs::Slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), PrefsValue{}).first;
    }
    return it->second;
}

}  // namespace engine
