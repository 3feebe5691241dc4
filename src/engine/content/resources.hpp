#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content_library.hpp"
#include "engine/reflection/codecs.hpp"

namespace engine {

class World;

// A text file shipped with the game: its name (the file name without extension) and its text.
struct TextAsset {
    static constexpr std::string_view kTypeName = "TextAsset";

    std::string name;
    std::string text;
};

// The resource loader: assets shipped under the content folder's resources/, by path without
// extension. The program gives it the type registry; the folder comes from ContentFolder.
class Resources {
public:
    explicit Resources(World& world) : world_(world) {}

    void SetRegistry(const TypeRegistry& registry);

    // The registered asset at path + ".json", or null when there is none (a bad file is logged).
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(path);
        } else {
            return std::static_pointer_cast<const T>(LoadTyped(path, Type<T>()));
        }
    }

    // Every asset of type T under the folder, in path order.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> all;
        for (const std::string& path : Paths(folder, std::is_same_v<T, TextAsset>)) {
            if (auto asset = Load<T>(path)) {
                all.push_back(std::move(asset));
            }
        }
        return all;
    }

    // The same assets, each with its name: the file name without extension.
    template <class T>
    std::vector<std::pair<std::string, std::shared_ptr<const T>>> LoadAllNamed(
        std::string_view folder) {
        std::vector<std::pair<std::string, std::shared_ptr<const T>>> all;
        for (const std::string& path : Paths(folder, std::is_same_v<T, TextAsset>)) {
            if (auto asset = Load<T>(path)) {
                all.emplace_back(std::filesystem::path(path).filename().string(), std::move(asset));
            }
        }
        return all;
    }

    std::shared_ptr<const TextAsset> LoadText(std::string_view path);

    // A record read from JSON text by its registered public fields; none when the text does not
    // fit (the problem is logged).
    template <class T>
    std::optional<T> FromJson(std::string_view text) {
        T value{};
        if (!ReadJson(text, [&](const Json& json, ValueReader& reader) {
                Codec<T>::Read(json, value, reader);
            })) {
            return std::nullopt;
        }
        return value;
    }

    // Drops loaded assets that nothing else holds.
    void UnloadUnusedAssets();

private:
    template <class T>
    const TypeInfo& Type() {
        const TypeInfo* type = Library().registry().template Find<T>();
        if (type == nullptr || type->kind() != TypeKind::Asset) {
            throw ArgumentError("not a registered asset type");
        }
        return *type;
    }

    ContentLibrary& Library();
    std::shared_ptr<const void> LoadTyped(std::string_view path, const TypeInfo& type);
    // The paths without extension of the loadable files under the folder.
    std::vector<std::string> Paths(std::string_view folder, bool text);
    bool ReadJson(std::string_view text,
                  const std::function<void(const Json&, ValueReader&)>& read);

    World& world_;
    const TypeRegistry* registry_ = nullptr;
    std::unique_ptr<ContentLibrary> library_;
    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> texts_;
};

}  // namespace engine
