/*
 * Walks the raw JSON of scene and template files and hands each well-formed component to a
 * callback. ForEachWrittenComponent goes through the two folders, VisitFile through one file's
 * objects and their components, and whatever lacks the expected shape is passed over silently.
 */
#include "engine/content/written_content.hpp"

namespace engine {

std::string WrittenComponent::Where(std::string_view field) const {
    return file + ": object \"" + object + "\": " + type + "." + std::string(field) + ": ";
}

namespace {

std::string TextOr(const Json& object, const char* key, const std::string& otherwise) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : otherwise;
}

void VisitFile(const ContentLibrary& library, const std::string& path,
               const std::function<void(const WrittenComponent&)>& visit) {
    Json file;
    try {
        // Only the read is guarded: an Error thrown by visit itself still reaches the caller.
        file = library.ReadJson(path);
    } catch (const Error&) {
        return;
    }
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array()) {
        return;
    }
    const std::string shown = library.DisplayName(path);
    for (const Json& object : file["objects"]) {
        if (!object.is_object() || !object.contains("components") ||
            !object["components"].is_array()) {
            continue;
        }
        // A name that is absent or not a string gives way to the id.
        const std::string name = TextOr(object, "name", TextOr(object, "id", ""));
        for (const Json& component : object["components"]) {
            if (!component.is_object() || !component.contains("fields") ||
                !component["fields"].is_object()) {
                continue;
            }
            const std::string type = TextOr(component, "type", "");
            // The view refers to locals and into file, so visit must copy what it wants to keep.
            visit(WrittenComponent{shown, name, type, component["fields"]});
        }
    }
}

}  // namespace

void ForEachWrittenComponent(const ContentLibrary& library,
                             const std::function<void(const WrittenComponent&)>& visit) {
    for (const char* folder : {"scenes", "templates"}) {
        for (const std::string& path : library.FilesUnder(folder)) {
            VisitFile(library, path, visit);
        }
    }
}

}  // namespace engine
