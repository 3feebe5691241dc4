/*
 * Checks that the string tables and the used string ids match in both directions. The content
 * folders are walked as raw JSON for members called stringId, the ids set by code join them in one
 * map, and the strings of each table are then compared with that map. An id without a text is
 * added as a problem, a text without a user as one with the warning prefix. Both comparisons need
 * the whole map, so it is filled first.
 */
#include "publisher_kit/localisation/localisation_rules.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/content/content_library.hpp"
#include "engine/content/content_validator.hpp"
#include "engine/reflection/content_json.hpp"
#include "publisher_kit/localisation/code_strings.hpp"
#include "publisher_kit/localisation/localisation_manager.hpp"

namespace Quilvex::GameUtils {

namespace {

namespace fs = std::filesystem;

// Where each used id first appears, for the message that names it.
using UsedIds = std::map<std::string, std::string>;

// A file that cannot be opened leaves the text empty, which does not parse, so it gives nullopt
// just as broken JSON does.
std::optional<engine::Json> ReadJsonFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    engine::Json json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

// Goes down through objects and arrays at any depth. A stringId that holds something other than a
// string is searched like any other member.
void CollectIds(const engine::Json& json, const std::string& file, UsedIds& used) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (key == "stringId" && value.is_string()) {
                // An id already in the map keeps its first file, so a message names one place.
                used.emplace(value.get<std::string>(), file);
            } else {
                CollectIds(value, file, used);
            }
        }
    } else if (json.is_array()) {
        for (const engine::Json& item : json) {
            CollectIds(item, file, used);
        }
    }
}

UsedIds ContentIds(const fs::path& root) {
    UsedIds used;
    for (const char* folder : {"scenes", "templates", "assets"}) {
        // With the error code a missing folder gives no files instead of an exception, and a
        // failed step ends the walk of that folder.
        std::error_code error;
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file() && it->path().extension() == ".json") {
                if (auto json = ReadJsonFile(it->path())) {
                    CollectIds(*json, "content/" + it->path().lexically_relative(root).string(),
                               used);
                }
            }
        }
    }
    return used;
}

}  // namespace

void CheckStringIds(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    const fs::path tables = library.root() / "resources" / LocalisationManager::kTablesFolder;
    UsedIds used = ContentIds(library.root());
    for (std::string_view id : kCodeStringIds) {
        used.emplace(std::string(id), "the game's code");
    }
    std::error_code error;
    // Sorted by path, so the problems come out in the same order however the folder is listed.
    std::set<fs::path> files;
    for (fs::directory_iterator it(tables, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json") {
            files.insert(it->path());
        }
    }
    for (const fs::path& file : files) {
        const std::string name = "content/resources/localisation/" + file.filename().string();
        std::optional<engine::Json> table = ReadJsonFile(file);
        // contains is asked before the index, so a missing member is reported rather than created.
        if (!table || !table->contains("strings") || !(*table)["strings"].is_object()) {
            problems.push_back(name + ": not a string table (no \"strings\" object)");
            continue;
        }
        const engine::Json& strings = (*table)["strings"];
        for (const auto& [id, where] : used) {
            if (!strings.contains(id)) {
                problems.push_back(name + ": no text for string id \"" + id + "\" (used in " +
                                   where + ")");
            }
        }
        for (const auto& [id, text] : strings.items()) {
            if (!used.contains(id)) {
                problems.push_back(std::string(engine::ContentValidator::kWarning) + name +
                                   ": string id \"" + id + "\" is used nowhere");
            }
        }
    }
}

}  // namespace Quilvex::GameUtils
