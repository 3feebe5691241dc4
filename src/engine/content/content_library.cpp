/*
 * Finds, reads and caches content files beneath one root folder. A path is cleaned as text, its
 * real location is compared with the real root, and the nesting of the text is measured before the
 * JSON parser sees it. Scenes and templates are then made by LoadObjects; the Check methods add
 * problems to the caller's list, while Scene and Template throw the first one. The methods are
 * const, yet they fill the caches as they go.
 */
#include "engine/content/content_library.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/format.hpp"
#include "engine/content/content_build.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// The reason of a JSON parse error without the library's prefix and position.
std::string ParseReason(const std::string& what) {
    std::size_t column = what.find("column ");
    std::size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

int LineAt(const std::string& text, std::size_t byte) {
    byte = std::min(byte, text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

// Content files nest at most this deep; deeper brackets are refused before they are parsed.
constexpr int kMaxNesting = 128;

// The line of the first bracket that opens a level deeper than kMaxNesting, or 0 when none does.
int TooDeepAt(const std::string& text) {
    int depth = 0;
    int line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string and brackets
                // after it are still taken as text.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 128 open brackets pass; the 129th gives its line.
            if (++depth > kMaxNesting) {
                return line;
            }
        } else if (c == ']' || c == '}') {
            // Closers without an opener can take the count below zero; the parser refuses such
            // text.
            --depth;
        }
    }
    return 0;
}

// Whether a path lies within a folder, both already resolved.
bool Within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    // Compares whole path parts, so "/data/content2" is not within "/data/content" although the
    // text begins the same. The folder counts as within itself.
    auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// A relative path of plain names ("sprites/icon.json"): already normal, so the path library's
// slower normalising, which a start asks for on every asset reference, would give it back as is.
bool IsPlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        end = end == std::string_view::npos ? path.size() : end;
        const std::string_view part = path.substr(begin, end - begin);
        // An empty part comes from a doubled slash: "a//b" is not plain and goes through the
        // normalising.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        // After the last part this is size + 1, which ends the loop: for "a/b" begin goes 0, 2, 4.
        begin = end + 1;
    }
    return true;
}

// Scenes and templates are cached only once they check clean; problems stop the load.
[[noreturn]] void ThrowFirst(const std::vector<std::string>& problems) {
    throw ContentError(problems.front());
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root, const TypeRegistry& registry)
    : root_(std::move(root)), registry_(registry) {
    std::error_code error;
    realRoot_ = std::filesystem::weakly_canonical(root_, error);
    if (error) {
        // An empty root is the sign of failure that FileInside looks for before it calls Within,
        // to which an empty folder would seem to hold every path.
        realRoot_.clear();
    }
}

std::string ContentLibrary::DisplayName(std::string_view path) const {
    return (root_ / std::filesystem::path(path)).generic_string();
}

std::string ContentLibrary::CleanPath(std::string_view path) const {
    if (IsPlainRelative(path)) {
        return std::string(path);
    }
    // Different spellings of a path come out the same, so they share a cache entry:
    // "sprites/../icons/a.json" becomes "icons/a.json". A ".." that climbs out, as in "../a.json",
    // survives the normalising and is refused below.
    std::filesystem::path relative = std::filesystem::path(path).lexically_normal();
    bool leaves = relative.empty() || relative.is_absolute() || relative.has_root_name();
    for (const auto& part : relative) {
        leaves = leaves || part == "..";
    }
    if (leaves) {
        throw ValueError("path \"" + std::string(path) + "\" is not inside the content folder");
    }
    return relative.generic_string();
}

// The file's real path: its folder's, worked out once for each folder that exists, since most
// files share a few folders, then the file's own link when it is one.
std::filesystem::path ContentLibrary::RealPath(const std::filesystem::path& file,
                                               std::error_code& error) const {
    std::error_code leafError;
    // Looks at the entry itself without following it, which is how a link is told from a plain
    // file.
    const std::filesystem::file_status leaf = std::filesystem::symlink_status(file, leafError);
    if (std::filesystem::is_symlink(leaf)) {
        return std::filesystem::weakly_canonical(file, error);
    }
    // A file that does not exist is no error here: its path is still worked out, and ReadJson
    // reports it as not found.
    if (leafError && leaf.type() != std::filesystem::file_type::not_found) {
        error = leafError;
        return {};
    }
    const std::filesystem::path folder = file.parent_path();
    auto found = realFolders_.find(folder);
    if (found == realFolders_.end()) {
        std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
        // A folder that is not there yet is not kept: it may be made later, as a link.
        if (error || !std::filesystem::is_directory(folder, leafError)) {
            return real / file.filename();
        }
        found = realFolders_.emplace(folder, std::move(real)).first;
    }
    return found->second / file.filename();
}

std::filesystem::path ContentLibrary::FileInside(std::string_view path) const {
    const std::filesystem::path file = root_ / CleanPath(path);
    std::error_code error;
    const std::filesystem::path real = RealPath(file, error);
    // CleanPath judges only the text of the path; this follows links too, so a link in the content
    // folder that points elsewhere is refused.
    if (error || realRoot_.empty() || !Within(real, realRoot_)) {
        throw ValueError("path " + QuotePrefix(path) + " leads outside the content folder");
    }
    // The path under root_ is answered, not the resolved one, which serves the comparison alone.
    return file;
}

std::string ContentLibrary::ScenePath(std::string_view name) const {
    // The name must be a single file name, so both kinds of slash are refused. A zero character is
    // refused as well, since the system would take it as the end of the path.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\") == std::string_view::npos &&
                       name.find('\0') == std::string_view::npos;
    if (!plain) {
        throw ValueError("scene name " + QuotePrefix(name) + " is not a file name of scenes/");
    }
    return "scenes/" + std::string(name) + ".json";
}

Json ContentLibrary::ReadJson(std::string_view path) const {
    const std::string shown = DisplayName(path);
    std::filesystem::path file;
    try {
        file = FileInside(path);
    } catch (const ValueError& error) {
        throw ContentError(shown + ": " + error.what());
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(shown + ": file not found");
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    if (int line = TooDeepAt(content)) {
        throw ContentError(shown + ": line " + std::to_string(line) + ": values nest deeper than " +
                           std::to_string(kMaxNesting) + " levels");
    }
    try {
        return Json::parse(content);
    } catch (const Json::parse_error& error) {
        throw ContentError(shown + ": malformed JSON at line " +
                           std::to_string(LineAt(content, error.byte)) + ": " +
                           ParseReason(error.what()));
    } catch (const Json::exception&) {
        // The parser's other errors are numbers that no double holds, such as 1e400.
        throw ContentError(shown + ": a number is too large to be read");
    }
}

std::vector<std::string> ContentLibrary::SceneNames() const {
    Json build = ReadJson("build.json");
    const std::string shown = DisplayName("build.json");
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
        throw ContentError(shown + ": expected {\"scenes\": [names]}");
    }
    std::vector<std::string> names;
    for (const Json& name : build["scenes"]) {
        if (!name.is_string()) {
            throw ContentError(shown + ": field \"scenes\": expected a string, got " +
                               Describe(name));
        }
        try {
            // Called for its check alone: a bad name is reported while the list is read, not when
            // the scene is first loaded.
            ScenePath(name.get_ref<const std::string&>());
        } catch (const ValueError& error) {
            throw ContentError(shown + ": field \"scenes\": " + error.what());
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

void ContentLibrary::RegisterScenes(World& world) const {
    for (const std::string& name : SceneNames()) {
        // The callback keeps its own copy of the name but refers to this library and the world,
        // which must both live as long as it can be called.
        world.AddScene(name, [this, name, &world](engine::Scene&) {
            // The scene is checked whole first; a problem drops the load before any object exists.
            std::shared_ptr<const ObjectsFile> scene = Scene(name);
            BuildObjects(world, *scene, nullptr);
        });
    }
}

std::shared_ptr<const ObjectsFile> ContentLibrary::Scene(std::string_view name) const {
    std::vector<std::string> problems;
    auto scene = CheckScene(name, problems);
    // No scene means that at least one problem was added, so ThrowFirst has a first one to throw.
    // The same holds for templates.
    if (!scene) {
        ThrowFirst(problems);
    }
    return scene;
}

TemplateRef ContentLibrary::Template(std::string_view path) const {
    std::vector<std::string> problems;
    auto loaded = CheckTemplate(path, problems);
    if (!loaded) {
        ThrowFirst(problems);
    }
    return loaded;
}

std::shared_ptr<const ObjectsFile> ContentLibrary::CheckScene(
    std::string_view name, std::vector<std::string>& problems) const {
    if (auto found = scenes_.find(name); found != scenes_.end()) {
        return found->second;
    }
    std::string path;
    try {
        path = ScenePath(name);
    } catch (const ValueError& error) {
        problems.push_back(error.what());
        return nullptr;
    }
    // The caller's list may already hold problems of other files, so only growth counts: 2 before
    // and 2 after means that this file had none.
    std::size_t before = problems.size();
    ObjectsFile file = LoadObjects(path, problems);
    if (problems.size() > before) {
        // A failure is not remembered, so the next request reads the file again.
        return nullptr;
    }
    auto scene = std::make_shared<const ObjectsFile>(std::move(file));
    scenes_.emplace(std::string(name), scene);
    return scene;
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::CheckTemplate(
    std::string_view path, std::vector<std::string>& problems) const {
    std::string clean;
    try {
        clean = CleanPath(path);
    } catch (const ValueError& error) {
        problems.push_back(error.what());
        return nullptr;
    }
    // The cleaned path is the key, so "ui/./menu.json" and "ui/menu.json" give the same template.
    if (auto found = templates_.find(clean); found != templates_.end()) {
        return found->second;
    }
    std::size_t before = problems.size();
    ObjectsFile file = LoadObjects(clean, problems);
    if (problems.size() > before) {
        return nullptr;
    }
    // Instantiate takes the first object as the root of the clone and relies on this check.
    if (file.objects.empty()) {
        problems.push_back(DisplayName(clean) + ": a template needs at least one object");
        return nullptr;
    }
    auto loaded = std::make_shared<const ObjectTemplate>(std::move(file));
    templates_.emplace(clean, loaded);
    return loaded;
}

// Compares addresses one by one through the cached assets, then the templates. An asset that has
// been dropped from the cache has no path here any more.
std::string ContentLibrary::AssetPath(const void* asset) const {
    for (const auto& [path, entry] : assets_) {
        if (entry.value.get() == asset) {
            return path;
        }
    }
    for (const auto& [path, loaded] : templates_) {
        if (loaded.get() == asset) {
            return path;
        }
    }
    return "";
}

std::vector<std::string> ContentLibrary::FilesUnder(std::string_view folder) const {
    std::vector<std::string> files;
    const std::filesystem::path base = root_ / std::filesystem::path(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(base, error)) {
        // A folder that is missing gives an empty list, not an error.
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            // Made relative to the root, the form in which the other methods take their paths.
            files.push_back(entry.path().lexically_relative(root_).generic_string());
        }
    }
    // Directories are listed in no fixed order; sorting gives the same list for the same files.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
