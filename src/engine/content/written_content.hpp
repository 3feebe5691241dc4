#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_library.hpp"

namespace engine {

// A component as a scene or template file writes it: the values set there, before defaults.
struct WrittenComponent {
    // The file as messages name it, as in "content/templates/economy_ui.json".
    const std::string& file;
    // The object's name, or its id when it has none.
    const std::string& object;
    const std::string& type;
    const Json& fields;

    // The start of a problem line naming the file, the object, the component and the field.
    std::string Where(std::string_view field) const;
};

// Every component written in the scene and template files of the folder, in file order; a file
// that does not read is left to the checks that read it.
void ForEachWrittenComponent(const ContentLibrary& library,
                             const std::function<void(const WrittenComponent&)>& visit);

// Every asset of type T under assets/, with its path as messages name it; an asset that does not
// load is left to the asset check.
template <class T>
void ForEachAsset(const ContentLibrary& library,
                  const std::function<void(const std::string& file, const T& asset)>& visit) {
    for (const std::string& path : library.FilesUnder("assets")) {
        std::shared_ptr<const T> asset;
        try {
            const Json file = library.ReadJson(path);
            if (!file.is_object() || !file.contains("type") || !file["type"].is_string() ||
                file["type"].get<std::string>() != T::kTypeName) {
                continue;
            }
            asset = library.Asset<T>(path);
        } catch (const Error&) {
            continue;
        }
        visit(library.DisplayName(path), *asset);
    }
}

}  // namespace engine
