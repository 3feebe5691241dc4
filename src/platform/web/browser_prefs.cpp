#include "platform/web/browser_prefs.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

using Json = nlohmann::json;

// The item is one JSON object per value type, so a value keeps its type across a reload.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

std::string ToText(const std::vector<engine::PrefsEntry>& entries) {
    Json item = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : entries) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            item[kInts][key] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            item[kFloats][key] = *f;
        } else {
            item[kStrings][key] = std::get<std::string>(value);
        }
    }
    return item.dump();
}

// Fills the store from the item's text, value by value: a value of the wrong type is skipped
// with a warning and every other value kept, as the desktop store does; a number outside its
// type's range is saturated, never wrapped. Throws when the text is not such an item at all.
void FromText(const std::string& text, engine::PrefsStore& store, engine::Log& log) {
    Json item = Json::parse(text);
    for (const char* section : {kInts, kFloats, kStrings}) {
        if (!item.at(section).is_object()) {
            throw std::runtime_error(std::string("'") + section + "' is not an object");
        }
    }
    auto skip = [&log](const std::string& key, const char* type) {
        log.Warning("The saved preference '{0}' is not {1}; it is left out and the others are kept",
                    key, std::string(type));
    };
    for (const auto& [key, value] : item.at(kInts).items()) {
        if (value.is_number_unsigned()) {
            store.SetInt(
                key, static_cast<std::int32_t>(std::min<std::uint64_t>(
                         value.get<std::uint64_t>(), std::numeric_limits<std::int32_t>::max())));
        } else if (value.is_number_integer()) {
            store.SetInt(key,
                         static_cast<std::int32_t>(std::clamp<std::int64_t>(
                             value.get<std::int64_t>(), std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max())));
        } else {
            skip(key, "a whole number");
        }
    }
    for (const auto& [key, value] : item.at(kFloats).items()) {
        if (value.is_number()) {
            const double number = value.get<double>();
            store.SetFloat(key, static_cast<float>(
                                    std::clamp<double>(number, std::numeric_limits<float>::lowest(),
                                                       std::numeric_limits<float>::max())));
        } else {
            skip(key, "a number");
        }
    }
    for (const auto& [key, value] : item.at(kStrings).items()) {
        if (value.is_string()) {
            store.SetString(key, value.get<std::string>());
        } else {
            skip(key, "a text");
        }
    }
}

}  // namespace

BrowserPrefs::BrowserPrefs(KeyValueStorage& storage, engine::Log& log)
    : storage_(storage), log_(log) {
    Load();
}

void BrowserPrefs::Load() {
    auto text = storage_.GetItem(kItemKey);
    if (!text) {
        return;
    }
    try {
        FromText(*text, values_, log_);
    } catch (const std::exception& e) {
        values_.DeleteAll();
        std::string aside = std::string(kItemKey) + ".broken";
        storage_.SetItem(aside, *text);
        storage_.RemoveItem(kItemKey);
        log_.Error(
            "The saved preferences could not be read ({0}); they were kept as '{1}' and "
            "the game starts from defaults",
            std::string(e.what()), aside);
    }
}

std::int32_t BrowserPrefs::GetInt(std::string_view key, std::int32_t fallback) const {
    return values_.GetInt(key, fallback);
}

float BrowserPrefs::GetFloat(std::string_view key, float fallback) const {
    return values_.GetFloat(key, fallback);
}

std::string BrowserPrefs::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

void BrowserPrefs::SetInt(std::string_view key, std::int32_t value) {
    values_.SetInt(key, value);
    dirty_ = true;
}

void BrowserPrefs::SetFloat(std::string_view key, float value) {
    values_.SetFloat(key, value);
    dirty_ = true;
}

void BrowserPrefs::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    dirty_ = true;
}

bool BrowserPrefs::HasKey(std::string_view key) const {
    return values_.HasKey(key);
}

void BrowserPrefs::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    dirty_ = true;
}

void BrowserPrefs::DeleteAll() {
    values_.DeleteAll();
    dirty_ = true;
}

std::vector<engine::PrefsEntry> BrowserPrefs::Entries() const {
    return values_.Entries();
}

void BrowserPrefs::Commit() {
    if (!dirty_) {
        return;
    }
    // A refused write stays pending, so the next commit tries again with the newer values.
    if (!storage_.SetItem(kItemKey, ToText(values_.Entries()))) {
        if (!warnedWrite_) {
            log_.Warning(
                "The browser refused to store the preferences; progress is kept in "
                "memory and saved when storage allows it again");
            warnedWrite_ = true;
        }
        return;
    }
    dirty_ = false;
    warnedWrite_ = false;
}

}  // namespace platform
