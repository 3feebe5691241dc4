#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_model.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

class World;

// The game's content folder read through the type registry. Every file is parsed and checked
// completely before anything is built from it, so a bad file never half-loads; checked files and
// loaded assets are kept, so each is read once.
class ContentLibrary {
public:
    ContentLibrary(std::filesystem::path root, const TypeRegistry& registry);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    const TypeRegistry& registry() const { return registry_; }
    const std::filesystem::path& root() const { return root_; }
    // A path of the folder as messages name it, as in "content/scenes/Level_1.json".
    std::string DisplayName(std::string_view path) const;

    // The scene names of build.json, in build order.
    std::vector<std::string> SceneNames() const;
    // Adds every scene of build.json to the world; each builds from its checked file when it
    // loads. The library must outlive the world's scene loads.
    void RegisterScenes(World& world) const;

    // The checked file of a scene (scenes/NAME.json) or a template, by path in the folder; a
    // problem is a ContentError naming the file, the object and the field.
    std::shared_ptr<const ObjectsFile> Scene(std::string_view name) const;
    TemplateRef Template(std::string_view path) const;
    // A shared asset of the given type, loaded once per path.
    std::shared_ptr<const void> Asset(std::string_view path, const TypeInfo& type) const;
    template <class T>
    std::shared_ptr<const T> Asset(std::string_view path) const {
        const TypeInfo* type = registry_.Find<T>();
        if (type == nullptr || type->kind() != TypeKind::Asset) {
            throw ArgumentError("not a registered asset type");
        }
        return std::static_pointer_cast<const T>(Asset(path, *type));
    }
    // Forgets loaded assets that nothing else holds any more.
    void DropUnusedAssets() const;
    // A reader for values outside any scene: assets by path, no objects.
    std::unique_ptr<ValueReader> MakeAssetReader() const;
    // The path an asset of this library was loaded from, or empty.
    std::string AssetPath(const void* asset) const;

    // Like Scene and Template, but every field problem of the file goes to problems (and the
    // answer is null when there was one).
    std::shared_ptr<const ObjectsFile> CheckScene(std::string_view name,
                                                  std::vector<std::string>& problems) const;
    TemplateRef CheckTemplate(std::string_view path, std::vector<std::string>& problems) const;

    // The folder-relative paths of the .json files under a folder of the content, sorted.
    std::vector<std::string> FilesUnder(std::string_view folder) const;

    // Reads a file of the folder as JSON; a missing file or malformed JSON is a ContentError.
    Json ReadJson(std::string_view path) const;
    // A folder-relative path that stays inside the folder, normalised; others are an error.
    std::string CleanPath(std::string_view path) const;
    // The file a folder-relative path names, when neither the path nor a symbolic link on the
    // way leads out of the folder; otherwise a ValueError.
    std::filesystem::path FileInside(std::string_view path) const;
    // "scenes/NAME.json", for a scene name that is a plain file name.
    std::string ScenePath(std::string_view name) const;

private:
    friend class AssetLoader;

    ObjectsFile LoadObjects(const std::string& path, std::vector<std::string>& problems) const;
    std::filesystem::path RealPath(const std::filesystem::path& file, std::error_code& error) const;
    std::shared_ptr<const void> LoadAsset(const std::string& path, const TypeInfo& type) const;

    std::filesystem::path root_;
    // The folder's real path, worked out once, for the check of every file the content names;
    // empty when it cannot be worked out.
    std::filesystem::path realRoot_;
    const TypeRegistry& registry_;

    struct AssetEntry {
        const TypeInfo* type;
        std::shared_ptr<const void> value;
    };
    // The real paths of the folders files were opened in.
    mutable std::map<std::filesystem::path, std::filesystem::path> realFolders_;
    mutable std::map<std::string, std::shared_ptr<const ObjectsFile>, std::less<>> scenes_;
    mutable std::map<std::string, TemplateRef, std::less<>> templates_;
    mutable std::map<std::string, AssetEntry, std::less<>> assets_;
    // Files being loaded right now, to stop a file that includes itself.
    mutable std::set<std::string, std::less<>> loading_;
};

}  // namespace engine
