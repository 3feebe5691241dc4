#pragma once

#include <functional>

#include "engine/reflection/content_json.hpp"

namespace engine {

class ContentLibrary;
class GameObject;
class Scene;
class TypeRegistry;

// Writes objects back in the content's terms: content ids, names, paths, and every registered
// component with its fields through the codecs. The library, when given, names asset paths.
class ContentWriter {
public:
    ContentWriter(const TypeRegistry& registry, const ContentLibrary* library)
        : registry_(registry), library_(library) {}

    // One object: id, name, path (names from the root joined by "/"), active, layer, tag,
    // worldPosition and components.
    Json WriteObject(const GameObject& object) const;
    // Every object of the scene, depth first in sibling order; more, when given, adds to each.
    using Extra = std::function<void(const GameObject&, Json&)>;
    Json WriteScene(const Scene& scene, const Extra& more = nullptr) const;

private:
    const TypeRegistry& registry_;
    const ContentLibrary* library_;
};

}  // namespace engine
