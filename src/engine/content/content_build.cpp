/*
 * Makes live objects from specs that were checked beforehand and records the content id each one
 * came from. BuildObjects opens the world's build, creates the objects and registers their ids,
 * then has BuildingReader answer the field readers from the new objects and from the assets and
 * templates kept in file.used, so no file is read here. Both forms of Instantiate end in
 * BuildObjects. ContentIds, reached as an extension of the world, finds a slot by the index of an
 * object's handle.
 */
#include "engine/content/content_build.hpp"

#include <unordered_map>

#include "engine/content/content_check.hpp"
#include "engine/world/world.hpp"

namespace engine {

void ContentIds::Set(const GameObject& object, std::string id) {
    const Handle handle = object.handle();
    if (handle.index >= slots_.size()) {
        slots_.resize(handle.index + 1);
    }
    DropFreed();
    Slot& slot = slots_[handle.index];
    slot.generation = handle.generation;
    slot.object = &object;
    slot.id = std::move(id);
}

void ContentIds::DropFreed() {
    // The table is scanned only when the freed count has moved since the last sweep, so building a
    // hundred objects with none freed in between costs at most one scan.
    if (world_.freedCount() == freedSeen_) {
        return;
    }
    freedSeen_ = world_.freedCount();
    for (Slot& slot : slots_) {
        if (!slot.id.empty() && !slot.object) {
            // Swapping with a new string gives the buffer back, where clear() could keep its
            // capacity.
            std::string().swap(slot.id);
        }
    }
}

std::string ContentIds::Of(const GameObject& object) const {
    const Handle handle = object.handle();
    // A slot taken over by a later object still holds the id of the one before; the generation
    // tells them apart.
    if (handle.index >= slots_.size() || slots_[handle.index].generation != handle.generation) {
        return "";
    }
    return slots_[handle.index].id;
}

namespace {

// Answers the field codecs from the built objects and the shared values found while checking.
class BuildingReader final : public ValueReader {
public:
    BuildingReader(const TypeRegistry& registry,
                   const std::unordered_map<std::string, GameObject*>& objects,
                   const UsedFiles& used)
        : ValueReader(registry), objects_(objects), used_(used) {}

    // To be set before each field is read: ids are written as their own file knows them, and MapId
    // needs the value's scope to find the object they mean here.
    void SetScope(ScopePtr scope) { scope_ = std::move(scope); }

    bool checking() const override { return false; }
    bool HasObject(std::string_view id) const override { return FindObject(id) != nullptr; }
    GameObject* FindObject(std::string_view id) const override {
        auto found = objects_.find(MapId(scope_, id));
        return found != objects_.end() ? found->second : nullptr;
    }
    bool ObjectOffers(std::string_view id,
                      const std::function<bool(const TypeInfo&)>&) const override {
        // The type test was run by the reader of the checking pass, so it is enough that the
        // object exists.
        return HasObject(id);
    }
    std::shared_ptr<const void> LoadAsset(std::string_view path, const TypeInfo&) override {
        return Used(used_.assets, path);
    }
    TemplateRef LoadTemplate(std::string_view path) override { return Used(used_.templates, path); }

private:
    template <class Map>
    static typename Map::mapped_type Used(const Map& map, std::string_view path) {
        // Looked up by the path as the field spells it, which is also how the checking pass stored
        // it; cleaning the path on one side alone would lose the match.
        auto found = map.find(path);
        if (found == map.end()) {
            throw ContentError("\"" + std::string(path) + "\" was not loaded while checking");
        }
        return found->second;
    }

    const std::unordered_map<std::string, GameObject*>& objects_;
    const UsedFiles& used_;
    ScopePtr scope_;
};

std::unique_ptr<Transform> MakeTransform(const ObjectSpec& spec) {
    // Only a transform type other than Transform itself is made here; the plain case passes null
    // on to CreateObject.
    if (spec.transformType == nullptr || spec.transformType->type() == typeid(Transform)) {
        return nullptr;
    }
    std::unique_ptr<Component> made = spec.transformType->MakeComponent();
    return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
}

GameObject& CreateFromSpec(World& world, const ObjectSpec& spec, Transform* parent) {
    GameObject& object = world.CreateObject(spec.name, MakeTransform(spec));
    object.SetTag(spec.tag);
    object.SetLayer(spec.layer);
    if (parent != nullptr) {
        object.transform().SetParent(parent, false);
    }
    object.SetActive(spec.active);
    for (const ComponentSpec& component : spec.components) {
        object.AddComponent(component.type->MakeComponent());
    }
    return object;
}

void ApplyFields(const ObjectSpec& spec, GameObject& object, BuildingReader& reader) {
    auto apply = [&](const ComponentSpec& part, Component& component) {
        // Field readers write through an untyped pointer, so it has to be the one FromComponent
        // gives for the part's own type.
        void* target = part.type->FromComponent(component);
        for (const FieldValue& value : part.fields) {
            reader.SetScope(value.scope);
            value.field->read(target, *value.value, reader);
        }
    };
    for (const ComponentSpec& part : spec.transform) {
        apply(part, object.transform());
    }
    // Components were added in spec order after the transform, which is the first component.
    auto components = object.components();
    for (std::size_t i = 0; i < spec.components.size(); ++i) {
        // Spec component 0 goes to components[1], component 1 to components[2] and so on. A
        // further component slipped in between during creation would shift the fields onto the
        // wrong ones.
        apply(spec.components[i], *components[i + 1]);
    }
}

}  // namespace

std::vector<GameObject*> BuildObjects(World& world, const ObjectsFile& file, Transform* parent) {
    world.BeginBuild();
    std::vector<GameObject*> built;
    std::unordered_map<std::string, GameObject*> byId;
    try {
        for (const ObjectSpec& spec : file.objects) {
            // at() throws for a parent that has not been built yet, so a parent must come before
            // its children in the file.
            Transform* under = spec.parent.empty() ? parent : &byId.at(spec.parent)->transform();
            GameObject& object = CreateFromSpec(world, spec, under);
            byId.emplace(spec.id, &object);
            built.push_back(&object);
            world.Extension<ContentIds>().Set(object, spec.id);
        }
        BuildingReader reader(*file.registry, byId, file.used);
        for (std::size_t i = 0; i < built.size(); ++i) {
            ApplyFields(file.objects[i], *built[i], reader);
        }
    } catch (...) {
        // Content is checked before it is built, so this is a broken invariant: drop what was made.
        for (GameObject* object : built) {
            world.Destroy(*object);
        }
        // The build is ended on this path too, or the world would be left inside it after the
        // throw.
        world.EndBuild();
        throw;
    }
    world.EndBuild();
    return built;
}

GameObject& Instantiate(World& world, const ObjectTemplate& from, Transform* parent) {
    // The first object in the file is the clone's root; CheckTemplate refuses a template without
    // objects, so there is one.
    return *BuildObjects(world, from.content(), parent).front();
}

GameObject& Instantiate(const ObjectTemplate& from, Transform* parent) {
    // A given parent decides the world, and the current world is asked for only without one.
    return Instantiate(parent != nullptr ? parent->world() : World::Current(), from, parent);
}

}  // namespace engine
