#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/reflection.hpp"

namespace engine {

// How the ids written inside a template map to the ids of the place it was instantiated: the
// root takes the instance's id, the other objects get the instance id and "/" before theirs.
struct IdScope {
    std::string prefix;
    std::string rootLocal;
    std::string rootGlobal;
    std::shared_ptr<const IdScope> outer;
};
using ScopePtr = std::shared_ptr<const IdScope>;

// The id that an id written in the scope's file has in the outermost file.
std::string MapId(const ScopePtr& scope, std::string_view id);
// The same chain of scopes, placed inside outer.
ScopePtr Rebase(const ScopePtr& scope, const ScopePtr& outer);

// One field value as written in a file, with the scope its ids are read in. The value and the
// file's name are shared, never null, since every instance of a template copies its fields.
struct FieldValue {
    const FieldInfo* field = nullptr;
    std::shared_ptr<const Json> value;
    ScopePtr scope;
    std::shared_ptr<const std::string> file;
};

// A component, or a part of the transform, with the values of its fields.
struct ComponentSpec {
    const TypeInfo* type = nullptr;
    std::vector<FieldValue> fields;
};

// One object of a checked scene or template; templates placed in a file are already expanded.
struct ObjectSpec {
    std::string id;
    std::string localId;  // the id inside the template it came from, for overrides
    std::string name;
    std::string parent;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::string file;
    // The transform's type (Transform or the rectangle transform) and its parts' field values.
    const TypeInfo* transformType = nullptr;
    std::vector<ComponentSpec> transform;
    std::vector<ComponentSpec> components;
};

// The shared values a checked file uses, kept so that building it needs no file access.
struct UsedFiles {
    std::map<std::string, std::shared_ptr<const void>, std::less<>> assets;
    std::map<std::string, TemplateRef, std::less<>> templates;
};

// A checked file of objects: a scene, or a template whose first object is its root.
struct ObjectsFile {
    std::string path;  // as fields name it, as in "templates/platform.json"
    std::string file;  // as messages name it, as in "content/templates/platform.json"
    std::vector<ObjectSpec> objects;
    UsedFiles used;
    const TypeRegistry* registry = nullptr;
};

// An object template: cloned into the world by Instantiate.
class ObjectTemplate {
public:
    explicit ObjectTemplate(ObjectsFile content) : content_(std::move(content)) {}
    const ObjectsFile& content() const { return content_; }
    const std::string& path() const { return content_.path; }
    const ObjectSpec& root() const { return content_.objects.front(); }

private:
    ObjectsFile content_;
};

}  // namespace engine
