/*
 * Tries out the field values of a parsed file against specs, before any object exists. CheckFields
 * indexes the objects by id, then runs each field's check with a reader that finds references
 * through MapId and loads assets and templates through the library, leaving them in file.used for
 * the build. Problems are gathered in a list, so one pass can report several.
 */
#include "engine/content/content_check.hpp"

#include <unordered_map>

#include "engine/content/content_library.hpp"

namespace engine {

// Works from the innermost scope outwards. With prefix "door/", rootLocal "root" and rootGlobal
// "door", "root" becomes "door" and "hinge" becomes "door/hinge"; an outer scope with prefix
// "hall/" then gives "hall/door/hinge". Without a scope the id stays as it is.
std::string MapId(const ScopePtr& scope, std::string_view id) {
    std::string mapped(id);
    for (const IdScope* at = scope.get(); at != nullptr; at = at->outer.get()) {
        mapped = mapped == at->rootLocal ? at->rootGlobal : at->prefix + mapped;
    }
    return mapped;
}

// Puts outer behind the last link of the chain. Scopes are shared, so the links are copied rather
// than changed: a, b rebased onto c gives new copies of a and b that lead to c itself.
ScopePtr Rebase(const ScopePtr& scope, const ScopePtr& outer) {
    if (!scope) {
        return outer;
    }
    return std::make_shared<IdScope>(
        IdScope{scope->prefix, scope->rootLocal, scope->rootGlobal, Rebase(scope->outer, outer)});
}

std::string PartLabel(const TypeInfo& type) {
    if (type.isTransform()) {
        return type.type() == typeid(Transform) ? "transform" : "rect";
    }
    return "component " + type.name();
}

namespace {

// Answers the field codecs from the parsed specs; nothing is built.
class CheckingReader final : public ValueReader {
public:
    CheckingReader(const ContentLibrary& library,
                   const std::unordered_map<std::string, const ObjectSpec*>& objects,
                   UsedFiles& used)
        : ValueReader(library.registry()), library_(library), objects_(objects), used_(used) {}

    void SetScope(ScopePtr scope) { scope_ = std::move(scope); }

    bool checking() const override { return true; }
    bool HasObject(std::string_view id) const override { return Find(id) != nullptr; }
    // There is no object to give yet, so a field's check has to ask HasObject or ObjectOffers
    // instead.
    GameObject* FindObject(std::string_view) const override { return nullptr; }

    bool ObjectOffers(std::string_view id,
                      const std::function<bool(const TypeInfo&)>& test) const override {
        const ObjectSpec* spec = Find(id);
        if (spec == nullptr) {
            return false;
        }
        // The transform is tested along with the components, so a reference to a transform type
        // can be met as well.
        if (test(*spec->transformType)) {
            return true;
        }
        for (const ComponentSpec& component : spec->components) {
            if (test(*component.type)) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<const void> LoadAsset(std::string_view path, const TypeInfo& type) override {
        auto asset = library_.Asset(path, type);
        // Kept under the path as written, for the build to look up by the same spelling. The
        // reference held here also keeps DropUnusedAssets from dropping the asset while the file
        // is alive.
        used_.assets.emplace(std::string(path), asset);
        return asset;
    }

    TemplateRef LoadTemplate(std::string_view path) override {
        TemplateRef loaded;
        try {
            loaded = library_.Template(path);
        } catch (const ValueError&) {
            throw;
        } catch (const ContentError& error) {
            throw ValueError(error.what());
        }
        used_.templates.emplace(std::string(path), loaded);
        return loaded;
    }

private:
    const ObjectSpec* Find(std::string_view id) const {
        auto found = objects_.find(MapId(scope_, id));
        return found != objects_.end() ? found->second : nullptr;
    }

    const ContentLibrary& library_;
    const std::unordered_map<std::string, const ObjectSpec*>& objects_;
    UsedFiles& used_;
    ScopePtr scope_;
};

// Checks one field value; where it is is spelled out only for a problem, since most fields
// have none and a start checks thousands.
void CheckField(const ObjectSpec& spec, const ComponentSpec& part, const FieldValue& value,
                CheckingReader& reader, std::vector<std::string>& problems) {
    auto where = [&] {
        // The quote before the field name is left open; the handlers below close it, the first one
        // after adding the error's path.
        return *value.file + ": object \"" + spec.id + "\" (" + spec.name +
               "): " + PartLabel(*part.type) + ": field \"" + value.field->name;
    };
    try {
        value.field->check(*value.value, reader);
    } catch (const ValueError& error) {
        problems.push_back(where() + error.path() + "\": " + error.detail());
    } catch (const ContentError& error) {
        problems.push_back(where() + "\": " + error.what());
    }
}

}  // namespace

void CheckFields(const ContentLibrary& library, ObjectsFile& file,
                 std::vector<std::string>& problems) {
    std::unordered_map<std::string, const ObjectSpec*> objects;
    for (const ObjectSpec& spec : file.objects) {
        // The index is complete before the first check, so a reference may point to an object
        // further down. For a repeated id the first object stays.
        objects.emplace(spec.id, &spec);
    }
    CheckingReader reader(library, objects, file.used);
    for (const ObjectSpec& spec : file.objects) {
        for (const auto* parts : {&spec.transform, &spec.components}) {
            for (const ComponentSpec& part : *parts) {
                for (const FieldValue& value : part.fields) {
                    // Scopes belong to values, not to objects, so the reader is switched for each
                    // value, just as each value names its own file.
                    reader.SetScope(value.scope);
                    CheckField(spec, part, value, reader, problems);
                }
            }
        }
    }
}

}  // namespace engine
