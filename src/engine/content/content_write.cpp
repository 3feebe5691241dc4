/*
 * Turns live objects into JSON, one entry per object, for a whole scene or a single object. A
 * scene walk starts at the root objects and goes down the transform children, passing each object
 * through WriteObject, which makes a short-lived value writer for the component fields and then
 * adds the object's own properties. The walk fills one flat array, so the nesting survives only in
 * each entry's path.
 */
#include "engine/content/content_write.hpp"

#include "engine/content/content_build.hpp"
#include "engine/content/content_library.hpp"
#include "engine/reflection/codecs.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// Supplies the names for references inside fields: an object becomes its content id, an asset its
// path. It borrows the library and the world, so it must not outlive them.
class IdWriter final : public ValueWriter {
public:
    IdWriter(const TypeRegistry& registry, const ContentLibrary* library, World& world)
        : ValueWriter(registry), library_(library), world_(world) {}

    std::string ObjectId(const GameObject& object) const override {
        return world_.Extension<ContentIds>().Of(object);
    }
    std::string AssetPath(const void* asset) const override {
        return library_ != nullptr ? library_->AssetPath(asset) : "";
    }

private:
    const ContentLibrary* library_;
    World& world_;
};

void WriteFields(const TypeInfo& type, const Component& component, ValueWriter& writer,
                 Json& fields) {
    const void* typed = type.FromComponent(component);
    for (const FieldInfo& field : type.fields()) {
        fields[field.name] = field.write(typed, writer);
    }
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (Transform* up = object.transform().parent(); up != nullptr; up = up->parent()) {
        // Names are put in front on the way up: "Label" becomes "Panel/Label", then
        // "Canvas/Panel/Label".
        path = up->gameObject().name() + "/" + path;
    }
    return path;
}

void WriteTree(const ContentWriter& writer, const GameObject& object,
               const ContentWriter::Extra& more, Json& out) {
    Json written = writer.WriteObject(object);
    if (more) {
        more(object, written);
    }
    // The entry is moved away here, so more has to run before this; a parent also lands ahead of
    // its children.
    out.push_back(std::move(written));
    for (Transform* child : object.transform().children()) {
        WriteTree(writer, child->gameObject(), more, out);
    }
}

}  // namespace

Json ContentWriter::WriteObject(const GameObject& object) const {
    IdWriter writer(registry_, library_, object.world());
    Json components = Json::array();
    for (const auto& component : object.components()) {
        Json fields = Json::object();
        const TypeInfo* type = registry_.Find(component->TypeName());
        // A rectangle transform writes the plain transform's fields before its own.
        if (type != nullptr && type->isTransform() && type->type() != typeid(Transform)) {
            WriteFields(*registry_.Find<Transform>(), *component, writer, fields);
        }
        // An unregistered component is still listed, with its type name and empty fields.
        if (type != nullptr) {
            WriteFields(*type, *component, writer, fields);
        }
        components.push_back({{"type", std::string(component->TypeName())}, {"fields", fields}});
    }
    std::string id = writer.ObjectId(object);
    // An object without a content id gets null, not an empty string.
    return Json{{"id", id.empty() ? Json(nullptr) : Json(id)},
                {"name", object.name()},
                {"path", PathOf(object)},
                {"active", object.activeSelf()},
                {"layer", object.layer()},
                {"tag", object.tag()},
                {"worldPosition", Codec<Vec3>::Write(object.transform().position(), writer)},
                {"components", components}};
}

Json ContentWriter::WriteScene(const Scene& scene, const Extra& more) const {
    Json objects = Json::array();
    for (GameObject* root : scene.GetRootGameObjects()) {
        WriteTree(*this, *root, more, objects);
    }
    return objects;
}

}  // namespace engine
