#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/a_resources_manager.hpp"
#include "publisher_kit/localisation/string_table.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Quilvex::GameUtils {

// The kit's texts in the player's language. It sits on the kit's object, loads one string table
// per shipped language from the resources folder, and picks the stored language, else the
// system's, else English. A text missing from a table reads in English, then as its id.
class LocalisationManager : public Quilvex::AResourcesManager {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.LocalisationManager")
    static void Reflect(engine::TypeBuilder<LocalisationManager>& type);

    static constexpr std::string_view kFallbackLanguage = "en";
    static constexpr std::string_view kTablesFolder = "localisation/";

    // The shipped languages by code, each a table kTablesFolder + code (a JSON text asset).
    std::vector<std::string> languages;

    // The live manager of the world, or none when the kit's object carries no texts.
    static LocalisationManager* TryInstance(engine::World& world);

    const std::string& Language() const { return language_; }
    // The language's own name, as the settings panel shows it.
    std::string_view LanguageName() const;
    std::string_view Text(std::string_view stringId) const;
    // Moves to a loaded language, stores the choice and makes every label follow.
    void SetLanguage(std::string_view code);
    // The next shipped language after the current one, for the settings panel's button.
    void NextLanguage();
    // Changes with every change of language, so labels see that they must refresh.
    std::uint32_t Revision() const { return revision_; }

    void OnCreate() override;

private:
    void LoadTables();
    std::string StartLanguage();
    const StringTable* Table(std::string_view code) const;

    std::map<std::string, StringTable, std::less<>> tables_;
    std::string language_{kFallbackLanguage};
    std::uint32_t revision_ = 0;
};

// The language code of a locale name: "de_DE.UTF-8" and "de-AT" give "de".
std::string LanguageOfLocale(std::string_view locale);

}  // namespace Quilvex::GameUtils
