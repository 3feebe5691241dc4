/*
 * Loads assets and texts by path, without extension, from the resources folder inside the content
 * folder. A content library does the file work; it is built on first use, so a registry must be
 * set before that. Texts have a cache of their own here, while typed assets are left to the
 * library. Content errors met while loading are logged to the world and come back as null.
 */
#include "engine/content/resources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/content_folder.hpp"
#include "engine/world/world.hpp"

namespace engine {

void Resources::SetRegistry(const TypeRegistry& registry) {
    registry_ = &registry;
    // The old library was built with the previous registry, so it goes; the next use builds a new
    // one and reads the content folder's path again.
    library_.reset();
}

ContentLibrary& Resources::Library() {
    if (registry_ == nullptr) {
        throw InvalidOperationError("the resource loader has no type registry");
    }
    if (!library_) {
        library_ = std::make_unique<ContentLibrary>(
            world_.Extension<ContentFolder>().path / "resources", *registry_);
    }
    return *library_;
}

std::shared_ptr<const void> Resources::LoadTyped(std::string_view path, const TypeInfo& type) {
    ContentLibrary& library = Library();
    const std::string file = std::string(path) + ".json";
    std::error_code error;
    // A missing file gives null with no log entry; the error code keeps the test from throwing.
    if (!std::filesystem::is_regular_file(library.root() / file, error)) {
        return nullptr;
    }
    try {
        return library.Asset(file, type);
    } catch (const ContentError& problem) {
        world_.log().Error(problem.what());
        return nullptr;
    }
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
    if (auto found = texts_.find(path); found != texts_.end()) {
        return found->second;
    }
    ContentLibrary& library = Library();
    // The .txt file wins when both exist. A miss is not cached, so the next call looks again.
    for (const char* extension : {".txt", ".json"}) {
        std::filesystem::path file;
        try {
            file = library.FileInside(std::string(path) + extension);
        } catch (const ContentError& problem) {
            world_.log().Error(problem.what());
            return nullptr;
        }
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            auto asset = std::make_shared<const TextAsset>(
                TextAsset{std::filesystem::path(path).filename().string(), text.str()});
            texts_.emplace(std::string(path), asset);
            return asset;
        }
    }
    return nullptr;
}

std::vector<std::string> Resources::Paths(std::string_view folder, bool text) {
    ContentLibrary& library = Library();
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path base = library.root() / library.CleanPath(folder);
    if (!std::filesystem::is_directory(base, error)) {
        return paths;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base, error)) {
        const std::filesystem::path& file = entry.path();
        if (entry.is_regular_file() &&
            (file.extension() == ".json" || (text && file.extension() == ".txt"))) {
            // Relative to the library's root, not to folder, and without extension:
            // levels/One.json gives "levels/One", the form the loading methods take.
            std::filesystem::path relative = file.lexically_relative(library.root());
            paths.push_back(relative.replace_extension().generic_string());
        }
    }
    // Directory iteration has no fixed order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The callback runs inside the try, so a ValueError it throws is logged too; when the result is
// false it may already have stored part of what it read.
bool Resources::ReadJson(std::string_view text,
                         const std::function<void(const Json&, ValueReader&)>& read) {
    try {
        Json json = Json::parse(text);
        auto reader = Library().MakeAssetReader();
        reader->IgnoreUnknownFields(true);
        read(json, *reader);
        return true;
    } catch (const Json::parse_error& problem) {
        world_.log().Error(std::string("malformed JSON: ") + problem.what());
    } catch (const ValueError& problem) {
        world_.log().Error(problem.path().empty()
                               ? problem.detail()
                               : "field \"" + problem.path() + "\": " + problem.detail());
    }
    return false;
}

void Resources::UnloadUnusedAssets() {
    // A count of one means that only the cache still holds the text; those in use elsewhere stay.
    std::erase_if(texts_, [](const auto& entry) { return entry.second.use_count() == 1; });
    if (library_) {
        library_->DropUnusedAssets();
    }
}

}  // namespace engine
