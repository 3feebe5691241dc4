/*
 * Turns one JSON file of objects into a flat list of checked specs in which placed templates are
 * already expanded. LoadObjects marks the path as loading, has ObjectsParser read the entries in
 * file order, then passes the finished list to CheckFields. An entry with a "template" key is
 * expanded into copies of that template's objects, and the rest become one spec each; both kinds
 * end in Add, which keeps ids unique. Order matters, since a parent must stand before its children
 * and an instance's overrides need its copies in the list. A structural problem stops the parse
 * with a ContentError, which LoadObjects turns into an entry of problems.
 */
#include <algorithm>
#include <unordered_map>

#include "engine/content/content_check.hpp"
#include "engine/content/content_library.hpp"

namespace engine {

namespace {

const std::vector<std::string_view> kObjectKeys{
    "id", "name", "parent", "tag", "layer", "active", "transform", "rect", "components"};
// An instance takes "overrides" where a plain object takes "components", so an entry with both
// "template" and "components" is refused as having an unknown field.
const std::vector<std::string_view> kInstanceKeys{
    "id", "template", "name", "parent", "tag", "layer", "active", "transform", "rect", "overrides"};

// The most objects one scene or template may hold once its templates are expanded.
constexpr std::size_t kMaxObjectsPerFile = 20000;

// Reads one file of objects into checked specs, expanding the templates it places.
class ObjectsParser {
public:
    // out.file must be set before this runs, because its text is copied here into the name that
    // the field values share.
    ObjectsParser(const ContentLibrary& library, ObjectsFile& out)
        : library_(library),
          registry_(library.registry()),
          out_(out),
          fileName_(std::make_shared<const std::string>(out.file)) {}

    // The root may hold nothing but "objects". Entries are parsed by rising index, which is what
    // lets ParsePlacement accept as parents just the objects already added.
    void Parse(const Json& root) {
        if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
            throw ContentError(out_.file + ": expected {\"objects\": [...]}");
        }
        for (const auto& [key, value] : root.items()) {
            if (key != "objects") {
                throw ContentError(out_.file + ": unknown key \"" + key + "\"");
            }
        }
        const Json& objects = root["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ParseEntry(objects[i], i);
        }
    }

private:
    // Until the id is known to be a string, messages name the entry by its index, as in
    // "objects[3]"; after that they name the object.
    void ParseEntry(const Json& entry, std::size_t index) {
        const std::string at = out_.file + ": objects[" + std::to_string(index) + "]";
        if (!entry.is_object()) {
            throw ContentError(at + ": expected an object, got " + Describe(entry));
        }
        if (!entry.contains("id") || !entry["id"].is_string()) {
            throw ContentError(at + ": expected a string \"id\"");
        }
        // An instance may leave out its name, since PlaceRoot then uses the name of the template's
        // root. A plain object has nothing to fall back on.
        const bool instance = entry.contains("template");
        if (!instance && (!entry.contains("name") || !entry["name"].is_string())) {
            throw ContentError(at + ": object \"" + entry["id"].get<std::string>() +
                               "\": expected a string \"name\"");
        }
        ObjectSpec spec;
        spec.id = entry["id"].get<std::string>();
        spec.localId = spec.id;
        spec.file = out_.file;
        // The name is filled in before CheckKeys so that its messages can show it through Where.
        if (entry.contains("name")) {
            spec.name = Text(entry, "name", spec);
        }
        CheckKeys(entry, instance ? kInstanceKeys : kObjectKeys, spec);
        if (instance) {
            ExpandInstance(entry, std::move(spec));
        } else {
            ParseObject(entry, std::move(spec));
        }
    }

    std::string Where(const ObjectSpec& spec) const {
        return spec.file + ": object \"" + spec.id + "\" (" + spec.name + ")";
    }

    void CheckKeys(const Json& entry, const std::vector<std::string_view>& keys,
                   const ObjectSpec& spec) const {
        for (const auto& [key, value] : entry.items()) {
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                throw ContentError(Where(spec) + ": unknown field \"" + key + "\"");
            }
        }
    }

    // The key must be present: reading a missing key of a const Json is undefined, so callers test
    // contains first.
    std::string Text(const Json& entry, const char* key, const ObjectSpec& spec) const {
        if (!entry[key].is_string()) {
            throw ContentError(Where(spec) + ": field \"" + key + "\": expected a string, got " +
                               Describe(entry[key]));
        }
        return entry[key].get<std::string>();
    }

    // The common keys: parent, tag, layer and active.
    void ParsePlacement(const Json& entry, ObjectSpec& spec) const {
        // A null parent means the same as no parent. An object cannot name itself or a later
        // object, which also rules out cycles. Objects copied from an earlier instance do count,
        // so "p1/lamp" is a valid parent once instance "p1" has been expanded.
        if (entry.contains("parent") && !entry["parent"].is_null()) {
            spec.parent = Text(entry, "parent", spec);
            if (index_.count(spec.parent) == 0) {
                throw ContentError(Where(spec) + ": field \"parent\": no object with id \"" +
                                   spec.parent + "\" before it");
            }
        }
        if (entry.contains("tag")) {
            spec.tag = Text(entry, "tag", spec);
        }
        if (entry.contains("layer")) {
            const Json& layer = entry["layer"];
            // Signed and unsigned numbers are compared in their own 64-bit type before the value
            // is narrowed to int. So -1 fails the first test and 4294967296 fails the second
            // instead of wrapping to a layer in range. A number such as 3.0 is not an integer to
            // Json and is refused too.
            const bool valid =
                layer.is_number_integer() && !layer.is_number_unsigned()
                    ? layer.get<std::int64_t>() >= 0 && layer.get<std::int64_t>() <= 31
                    : layer.is_number_unsigned() && layer.get<std::uint64_t>() <= 31;
            if (!valid) {
                throw ContentError(Where(spec) + ": field \"layer\": expected a layer 0-31, got " +
                                   Describe(layer));
            }
            spec.layer = layer.get<int>();
        }
        if (entry.contains("active")) {
            if (!entry["active"].is_boolean()) {
                throw ContentError(Where(spec) +
                                   ": field \"active\": expected true or false, got " +
                                   Describe(entry["active"]));
            }
            spec.active = entry["active"].get<bool>();
        }
    }

    // Field values of one type as written in this file; unknown names are an error.
    std::vector<FieldValue> Fields(const Json& fields, const TypeInfo& type, const ObjectSpec& spec,
                                   const std::string& label) const {
        if (!fields.is_object()) {
            throw ContentError(Where(spec) + ": " + label + ": expected an object of fields, got " +
                               Describe(fields));
        }
        std::vector<FieldValue> values;
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = type.FindField(name);
            if (field == nullptr) {
                throw ContentError(Where(spec) + ": " + label + ": unknown field \"" + name + "\"");
            }
            // The value is copied to the heap because the parsed file is gone once Parse returns.
            // A null scope means the ids in it are read as ids of this file; Copied adds scopes
            // when the object is placed elsewhere. Only the field's name has been checked at this
            // point, not its value.
            values.push_back({field, std::make_shared<const Json>(value), nullptr, fileName_});
        }
        return values;
    }

    const TypeInfo& RectType(const ObjectSpec& spec) const {
        const TypeInfo* rect = registry_.Find("RectTransform");
        if (rect == nullptr || !rect->isTransform()) {
            throw ContentError(Where(spec) +
                               ": field \"rect\": no rectangle transform type is "
                               "registered");
        }
        return *rect;
    }

    // Part 0 is the plain Transform, present even when the entry gives no values, and part 1
    // exists only when the entry has a "rect". PlaceRoot relies on these positions.
    void ParseTransform(const Json& entry, ObjectSpec& spec) const {
        const TypeInfo& plain = *registry_.Find<Transform>();
        spec.transformType = &plain;
        spec.transform.push_back({&plain, {}});
        if (entry.contains("transform")) {
            spec.transform[0].fields = Fields(entry["transform"], plain, spec, "transform");
        }
        if (entry.contains("rect")) {
            const TypeInfo& rect = RectType(spec);
            spec.transformType = &rect;
            spec.transform.push_back({&rect, Fields(entry["rect"], rect, spec, "rect")});
        }
    }

    void ParseObject(const Json& entry, ObjectSpec spec) {
        ParsePlacement(entry, spec);
        ParseTransform(entry, spec);
        if (entry.contains("components")) {
            const Json& components = entry["components"];
            if (!components.is_array()) {
                throw ContentError(Where(spec) + ": field \"components\": expected an array");
            }
            for (const Json& component : components) {
                spec.components.push_back(ParseComponent(component, spec));
            }
        }
        Add(std::move(spec));
    }

    ComponentSpec ParseComponent(const Json& component, const ObjectSpec& spec) const {
        if (!component.is_object() || !component.contains("type") ||
            !component["type"].is_string()) {
            throw ContentError(Where(spec) + ": expected a component {\"type\", \"fields\"}, got " +
                               Describe(component));
        }
        const std::string name = component["type"].get<std::string>();
        const TypeInfo* type = registry_.Find(name);
        // A transform type is refused here, since an object gets its transform from the
        // "transform" and "rect" keys.
        if (type == nullptr || type->kind() != TypeKind::Component || type->isTransform()) {
            throw ContentError(Where(spec) + ": unknown component type \"" + name + "\"");
        }
        for (const auto& [key, value] : component.items()) {
            if (key != "type" && key != "fields") {
                throw ContentError(Where(spec) + ": component " + name + ": unknown key \"" + key +
                                   "\"");
            }
        }
        ComponentSpec made{type, {}};
        if (component.contains("fields")) {
            made.fields = Fields(component["fields"], *type, spec, "component " + name);
        }
        return made;
    }

    // Takes plain objects and template copies alike, so an id written as "p1/lamp" collides with
    // the copy of "lamp" in instance "p1". The id is recorded at the moment the object is
    // appended, which keeps index_ in step with the list.
    void Add(ObjectSpec spec) {
        if (!index_.emplace(spec.id, out_.objects.size()).second) {
            throw ContentError(Where(spec) + ": another object has the id \"" + spec.id + "\"");
        }
        out_.objects.push_back(std::move(spec));
    }

    // Field values replace those of the same field, as an instance's transform and overrides do.
    static void Replace(std::vector<FieldValue>& into, std::vector<FieldValue> values) {
        // The old value goes as a whole, with its scope and file name, so the ids in the new value
        // are read in the file that wrote it. Fields without a new value stay: A and B with a new
        // B give the old A and the new B.
        for (FieldValue& value : values) {
            std::erase_if(into, [&](const FieldValue& old) { return old.field == value.field; });
            into.push_back(std::move(value));
        }
    }

    // An object that places a template: the template's objects under the instance's ids, its
    // root placed as the entry says, then the entry's overrides.
    void ExpandInstance(const Json& entry, ObjectSpec instance);
    TemplateRef PlacedTemplate(const Json& entry, const ObjectSpec& instance);
    // A template's object with its ids and field scopes moved into the instance's scope.
    static ObjectSpec Copied(const ObjectSpec& original, const std::shared_ptr<IdScope>& scope);
    // spec is the copy of the template's root; instance holds what the entry itself says.
    void PlaceRoot(const Json& entry, const ObjectSpec& instance, const ObjectSpec& root,
                   ObjectSpec& spec);
    // first is the position in the list of the instance's first copied object.
    void ApplyOverride(const Json& override, const ObjectSpec& instance, const ObjectTemplate& from,
                       std::size_t first);

    const ContentLibrary& library_;
    const TypeRegistry& registry_;
    ObjectsFile& out_;
    // The file's name, shared by all its field values.
    std::shared_ptr<const std::string> fileName_;
    // The ids added so far, each with its object's position in the list.
    std::unordered_map<std::string, std::size_t> index_;
};

// For an instance "p1" of a template with root "base" and child "lamp", the scope has prefix "p1/"
// and maps "base" to "p1". The copies become "p1" and "p1/lamp", and the lamp's parent "base"
// becomes "p1".
void ObjectsParser::ExpandInstance(const Json& entry, ObjectSpec instance) {
    ParsePlacement(entry, instance);
    TemplateRef from = PlacedTemplate(entry, instance);
    const ObjectSpec& root = from->root();
    auto scope =
        std::make_shared<IdScope>(IdScope{instance.id + "/", root.id, instance.id, nullptr});
    // Kept as an index, because Add may reallocate the list and would leave a pointer or iterator
    // dangling.
    const std::size_t first = out_.objects.size();
    for (const ObjectSpec& original : from->content().objects) {
        ObjectSpec spec = Copied(original, scope);
        // The root is recognised by its address, as root refers to an element of this same list.
        if (&original == &root) {
            spec.parent = instance.parent;
            PlaceRoot(entry, instance, root, spec);
        }
        Add(std::move(spec));
    }
    // Overrides come after PlaceRoot, so one that sets a transform field of the root wins over the
    // entry's own "transform". Among overrides of the same field the last one wins.
    if (entry.contains("overrides")) {
        if (!entry["overrides"].is_array()) {
            throw ContentError(Where(instance) + ": field \"overrides\": expected an array");
        }
        for (const Json& override : entry["overrides"]) {
            ApplyOverride(override, instance, *from, first);
        }
    }
}

TemplateRef ObjectsParser::PlacedTemplate(const Json& entry, const ObjectSpec& instance) {
    const std::string path = Text(entry, "template", instance);
    TemplateRef from;
    try {
        from = library_.Template(path);
    } catch (const ContentError& error) {
        // The template's message is wrapped in the placing object's, so with nested templates the
        // text leads from the outer file to the one at fault.
        throw ContentError(Where(instance) + ": field \"template\": " + error.what());
    }
    // Templates that place each other can multiply a small file into millions of objects.
    if (out_.objects.size() + from->content().objects.size() > kMaxObjectsPerFile) {
        // The template's list is already expanded, so nested instances count in full, and the test
        // comes before any copying. With 19990 objects so far, a template of 10 still fits and one
        // of 11 is refused.
        throw ContentError(Where(instance) + ": the file expands to more than " +
                           std::to_string(kMaxObjectsPerFile) + " objects");
    }
    return from;
}

ObjectSpec ObjectsParser::Copied(const ObjectSpec& original,
                                 const std::shared_ptr<IdScope>& scope) {
    // The template is shared and const, so the changes go into a copy. localId is left as it was,
    // for ApplyOverride to search by; the JSON values are shared, not duplicated.
    ObjectSpec spec = original;
    spec.id = MapId(scope, original.id);
    spec.parent = MapId(scope, original.parent);
    for (auto* parts : {&spec.transform, &spec.components}) {
        for (ComponentSpec& part : *parts) {
            for (FieldValue& value : part.fields) {
                // A value may already carry scopes from a template nested in this one. Rebase
                // keeps that chain and puts it inside the new scope, so its ids pass through each
                // level.
                value.scope = Rebase(value.scope, scope);
            }
        }
    }
    return spec;
}

void ObjectsParser::PlaceRoot(const Json& entry, const ObjectSpec& instance, const ObjectSpec& root,
                              ObjectSpec& spec) {
    spec.name = instance.name.empty() ? root.name : instance.name;
    // The key's presence decides, not the value, because ParsePlacement leaves the defaults in
    // place for missing keys. If the root has layer 5 and the entry gives none, instance.layer is
    // 0 and the root's 5 must be kept.
    spec.tag = entry.contains("tag") ? instance.tag : root.tag;
    spec.layer = entry.contains("layer") ? instance.layer : root.layer;
    spec.active = entry.contains("active") ? instance.active : root.active;
    // Messages about the root now name the file that places it; the other copies keep the
    // template's file.
    spec.file = out_.file;
    if (entry.contains("transform")) {
        Replace(spec.transform[0].fields,
                Fields(entry["transform"], *spec.transform[0].type, instance, "transform"));
    }
    // An instance can change the rectangle of a root that has one but cannot turn a plain root
    // into a rectangle.
    if (entry.contains("rect")) {
        if (spec.transform.size() < 2) {
            throw ContentError(Where(instance) +
                               ": field \"rect\": the template's root "
                               "has no rectangle transform");
        }
        Replace(spec.transform[1].fields,
                Fields(entry["rect"], *spec.transform[1].type, instance, "rect"));
    }
}

void ObjectsParser::ApplyOverride(const Json& override, const ObjectSpec& instance,
                                  const ObjectTemplate& from, std::size_t first) {
    if (!override.is_object() || !override.contains("type") || !override["type"].is_string() ||
        !override.contains("fields")) {
        throw ContentError(Where(instance) +
                           ": field \"overrides\": expected {\"object\", "
                           "\"type\", \"fields\"}, got " +
                           Describe(override));
    }
    // A missing or null "object" means the template's root.
    const std::string target = override.contains("object") && !override["object"].is_null()
                                   ? Text(override, "object", instance)
                                   : from.root().id;
    // The copies were the last objects added, so the tail from first holds this instance alone,
    // and another instance of the same template is not touched.
    auto objects = std::span(out_.objects).subspan(first);
    // The search uses localId because id already has the instance's prefix: "lamp" finds the
    // object whose id is now "p1/lamp".
    auto spec = std::find_if(objects.begin(), objects.end(),
                             [&](const ObjectSpec& s) { return s.localId == target; });
    if (spec == objects.end()) {
        throw ContentError(Where(instance) + ": field \"overrides\": template " + from.path() +
                           " has no object \"" + target + "\"");
    }
    const std::string type = override["type"].get<std::string>();
    // Components are searched before the transform parts, and only the first part with this type
    // name is changed.
    for (auto* parts : {&spec->components, &spec->transform}) {
        for (ComponentSpec& part : *parts) {
            if (part.type->name() == type) {
                // Fields gives these values a null scope, so ids inside an override are those of
                // the placing file, as in "p1/lamp", not the template's own "lamp".
                Replace(part.fields,
                        Fields(override["fields"], *part.type, *spec, "component " + type));
                return;
            }
        }
    }
    // An override changes what the object already has; it cannot add a component.
    throw ContentError(Where(*spec) + ": field \"overrides\": no component " + type +
                       " on the object");
}

}  // namespace

// The returned file may be empty or partly filled when something went wrong, so the caller has to
// look at problems before using it.
ObjectsFile ContentLibrary::LoadObjects(const std::string& path,
                                        std::vector<std::string>& problems) const {
    ObjectsFile file;
    file.path = path;
    file.file = DisplayName(path);
    file.registry = &registry_;
    // The path is in loading_ while its file is being parsed, so a failed insert means this load
    // was reached from within itself. Returning here skips the erase, since the mark belongs to
    // the outer load.
    if (!loading_.insert(path).second) {
        problems.push_back(file.file + ": the template places itself");
        return file;
    }
    try {
        ObjectsParser(*this, file).Parse(ReadJson(path));
        // Runs on the expanded list with the overrides applied, so a value that was replaced is no
        // longer there to be checked. It is skipped when Parse throws.
        CheckFields(*this, file, problems);
    } catch (const ContentError& error) {
        problems.push_back(error.what());
    }
    // Reached after success and after a ContentError alike, so the same path can be loaded again
    // later.
    loading_.erase(path);
    return file;
}

}  // namespace engine
