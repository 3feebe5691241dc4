/*
 * Loads one string table per listed language, picks the language to start with and looks up texts
 * by id. The first manager created in a world becomes its instance, which TryInstance finds
 * through a world extension. SetLanguage is the one way to change the language after creation: it
 * accepts only a language with a loaded table, stores the choice and raises the revision when the
 * language differs.
 */
#include "publisher_kit/localisation/localisation_manager.hpp"

#include <algorithm>
#include <cctype>

#include "engine/prefs/prefs.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/kit_environment.hpp"
#include "publisher_kit/kit_keys.hpp"

namespace Quilvex::GameUtils {

namespace {

// The world's one texts manager; a weak handle, so a destroyed one reads as absent.
struct LiveTexts {
    engine::Ref<LocalisationManager> manager;
};

}  // namespace

// Keeps the part before the first separator, in lower case: "en_GB.UTF-8" gives "en". Without a
// separator the whole text is kept.
std::string LanguageOfLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

void LocalisationManager::Reflect(engine::TypeBuilder<LocalisationManager>& type) {
    type.Field<&LocalisationManager::languages>("languages");
}

LocalisationManager* LocalisationManager::TryInstance(engine::World& world) {
    return world.Extension<LiveTexts>().manager.Get();
}

void LocalisationManager::OnCreate() {
    LiveTexts& live = world().Extension<LiveTexts>();
    // A second copy of the kit's object goes at once; the one kept across loads stays.
    if (LocalisationManager* kept = live.manager.Get(); kept != nullptr && kept != this) {
        // The second copy leaves before loading, so its tables stay empty and TryInstance goes on
        // answering the first.
        return;
    }
    live.manager = this;
    LoadTables();
    // Needs the tables loaded, as a stored or system language counts only when it has one.
    language_ = StartLanguage();
}

void LocalisationManager::LoadTables() {
    for (const std::string& code : languages) {
        const std::string file = std::string(kTablesFolder) + code;
        if (std::optional<StringTable> table = LoadJson<StringTable>(file)) {
            tables_[code] = std::move(*table);
        } else {
            // A language without a table is left out of tables_, so it can't be selected later.
            world().log().Warning("Language {0} has no string table at {1}", code, file);
        }
    }
}

std::string LocalisationManager::StartLanguage() {
    const std::string stored = world().prefs().GetString(PrefsLanguage, "");
    // A stored language whose table is gone is passed over for this run, but stays in the store.
    if (Table(stored) != nullptr) {
        return stored;
    }
    const std::string system = LanguageOfLocale(world().Extension<KitEnvironment>().systemLanguage);
    return Table(system) != nullptr ? system : std::string(kFallbackLanguage);
}

const StringTable* LocalisationManager::Table(std::string_view code) const {
    const auto found = tables_.find(code);
    return found != tables_.end() ? &found->second : nullptr;
}

std::string_view LocalisationManager::LanguageName() const {
    const StringTable* table = Table(language_);
    return table != nullptr ? std::string_view(table->name) : std::string_view(language_);
}

// Tries the current language, then the fallback, and last returns the id itself, so a missing text
// shows as its id. The view points into a table or at the caller's id and lives no longer than
// that.
std::string_view LocalisationManager::Text(std::string_view stringId) const {
    for (std::string_view code : {std::string_view(language_), kFallbackLanguage}) {
        if (const StringTable* table = Table(code)) {
            if (const auto found = table->strings.find(stringId); found != table->strings.end()) {
                return found->second;
            }
        }
    }
    return stringId;
}

void LocalisationManager::SetLanguage(std::string_view code) {
    if (Table(code) == nullptr) {
        return;
    }
    // Stored even when the language stays the same, so one first taken from the system becomes the
    // stored choice.
    world().prefs().SetString(PrefsLanguage, code);
    if (code != language_) {
        language_ = std::string(code);
        ++revision_;
    }
}

void LocalisationManager::NextLanguage() {
    if (tables_.empty()) {
        return;
    }
    // Steps to the next code in the map's order and wraps at the end: with de, en and fr, en leads
    // to fr and fr to de. It also works when the current language has no table.
    auto next = tables_.upper_bound(language_);
    SetLanguage(next != tables_.end() ? next->first : tables_.begin()->first);
}

}  // namespace Quilvex::GameUtils
