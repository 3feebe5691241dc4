#include "platform/web/browser_prefs.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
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

// A JSON value as the store checks it against the kind of its section.
engine::StoredValue Stored(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return std::monostate{};
}

}  // namespace

BrowserPrefs::BrowserPrefs(KeyValueStorage& storage, engine::Log& log)
    : engine::PrefsStore(this), storage_(storage), log_(log) {
    Load();
}

void BrowserPrefs::Load() {
    auto text = storage_.GetItem(kItemKey);
    if (!text) {
        return;
    }
    try {
        LoadItem(*text);
    } catch (const std::exception& e) {
        ForgetAll();
        std::string aside = std::string(kItemKey) + ".broken";
        storage_.SetItem(aside, *text);
        storage_.RemoveItem(kItemKey);
        log_.Error(
            "The saved preferences could not be read ({0}); they were kept as '{1}' and "
            "the game starts from defaults",
            std::string(e.what()), aside);
    }
}

// Fills the store value by value: a value the store refuses is skipped with a warning and every
// other value kept, as the desktop store does; whole numbers beyond the integer range were
// always held at its ends here. Throws when the text is not such an item at all.
void BrowserPrefs::LoadItem(const std::string& text) {
    struct Section {
        const char* name;
        engine::PrefsKind kind;
        const char* type;
    };
    constexpr Section kSections[] = {{kInts, engine::PrefsKind::Int, "a whole number"},
                                     {kFloats, engine::PrefsKind::Float, "a number"},
                                     {kStrings, engine::PrefsKind::String, "a text"}};
    Json item = Json::parse(text);
    for (const Section& section : kSections) {
        if (!item.at(section.name).is_object()) {
            throw std::runtime_error(std::string("'") + section.name + "' is not an object");
        }
    }
    for (const Section& section : kSections) {
        for (const auto& [key, value] : item.at(section.name).items()) {
            if (!Restore(key, section.kind, Stored(value), engine::IntRange::Saturate)) {
                log_.Warning(
                    "The saved preference '{0}' is not {1}; it is left out and the others are "
                    "kept",
                    key, std::string(section.type));
            }
        }
    }
}

bool BrowserPrefs::SaveChanges(const engine::PrefsStore& store) {
    // A refused write stays pending, so the next commit tries again with the newer values.
    if (!storage_.SetItem(kItemKey, ToText(store.Entries()))) {
        if (!warnedWrite_) {
            log_.Warning(
                "The browser refused to store the preferences; progress is kept in "
                "memory and saved when storage allows it again");
            warnedWrite_ = true;
        }
        return false;
    }
    warnedWrite_ = false;
    return true;
}

}  // namespace platform
