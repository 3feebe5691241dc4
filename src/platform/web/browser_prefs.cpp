#include "platform/web/browser_prefs.hpp"

#include <nlohmann/json.hpp>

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

// Fills the store from the item's text; throws when the text is not such an item.
void FromText(const std::string& text, engine::PrefsStore& store) {
    Json item = Json::parse(text);
    for (const auto& [key, value] : item.at(kInts).items()) {
        store.SetInt(key, value.get<std::int32_t>());
    }
    for (const auto& [key, value] : item.at(kFloats).items()) {
        store.SetFloat(key, value.get<float>());
    }
    for (const auto& [key, value] : item.at(kStrings).items()) {
        store.SetString(key, value.get<std::string>());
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
        FromText(*text, values_);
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
