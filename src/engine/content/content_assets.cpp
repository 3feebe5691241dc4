/*
 * Loads asset files for the content library and keeps the values under their cleaned paths. A load
 * marks its path as in progress, reads the JSON, compares the declared type with the wanted one,
 * and then has the type's own parser or the general field reader make the value. A field that
 * names another asset comes back into the library through AssetLoader, so loads nest inside each
 * other.
 */
#include "engine/content/content_library.hpp"

namespace engine {

// Reads asset files: their fields may name other assets, but no objects.
class AssetLoader final : public ValueReader {
public:
    explicit AssetLoader(const ContentLibrary& library)
        : ValueReader(library.registry()), library_(library) {}

    bool checking() const override { return false; }
    bool HasObject(std::string_view) const override { return false; }
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    bool ObjectOffers(std::string_view,
                      const std::function<bool(const TypeInfo&)>&) const override {
        return false;
    }
    std::shared_ptr<const void> LoadAsset(std::string_view path, const TypeInfo& type) override {
        return library_.Asset(path, type);
    }
    TemplateRef LoadTemplate(std::string_view path) override {
        try {
            return library_.Template(path);
        } catch (const ValueError&) {
            // A ValueError passes through with its path and detail intact; other content errors
            // are turned into one, since the field reading below catches nothing else.
            throw;
        } catch (const ContentError& error) {
            throw ValueError(error.what());
        }
    }

    // A {"type", "fields"} file read into a new value of the type.
    std::shared_ptr<const void> ReadFields(const Json& file, const TypeInfo& type,
                                           const std::string& shown) {
        std::shared_ptr<void> value = type.MakeValue();
        if (!file.contains("fields")) {
            // A file without "fields" is accepted and gives the value just as MakeValue made it.
            return value;
        }
        const Json& fields = file["fields"];
        if (!fields.is_object()) {
            throw ValueError(shown + ": field \"fields\": expected an object, got " +
                             Describe(fields));
        }
        for (const auto& [name, item] : fields.items()) {
            const FieldInfo* field = type.FindField(name);
            if (field == nullptr) {
                throw ValueError(shown + ": " + type.name() + ": unknown field \"" + name + "\"");
            }
            try {
                field->read(value.get(), item, *this);
            } catch (const ValueError& error) {
                // The error's own path continues the field name inside the same quotes, so a
                // problem deep in a value shows the way to it.
                throw ValueError(shown + ": " + type.name() + ": field \"" + name + error.path() +
                                 "\": " + error.detail());
            }
        }
        return value;
    }

private:
    const ContentLibrary& library_;
};

std::shared_ptr<const void> ContentLibrary::Asset(std::string_view path,
                                                  const TypeInfo& type) const {
    return LoadAsset(CleanPath(path), type);
}

std::shared_ptr<const void> ContentLibrary::LoadAsset(const std::string& path,
                                                      const TypeInfo& type) const {
    // Most calls find the asset loaded; only a load or a problem needs the name shown.
    if (auto found = assets_.find(path); found != assets_.end()) {
        // The value is held as an untyped pointer, so its type is compared before it is handed
        // out; a caller asking for another type gets an error.
        if (found->second.type != &type) {
            throw ValueError(DisplayName(path) + ": a " + found->second.type->name() + ", not a " +
                             type.name());
        }
        return found->second.value;
    }
    const std::string shown = DisplayName(path);
    // The insert fails when the path is already being loaded further up the call stack: a.json
    // names b.json, b.json names a.json, and the second request for a.json stops here.
    if (!loading_.insert(path).second) {
        throw ValueError(shown + ": the asset refers to itself");
    }
    // Takes the mark off on success and on a throw alike, so a failed load can be tried again. It
    // is set up after the insert has succeeded; otherwise the error above would remove the mark of
    // the outer load.
    struct Done {
        const ContentLibrary& library;
        const std::string& path;
        ~Done() { library.loading_.erase(path); }
    } done{*this, path};

    Json file;
    try {
        file = ReadJson(path);
    } catch (const ContentError& error) {
        throw ValueError(error.what());
    }
    const bool typed = file.is_object() && file.contains("type") && file["type"].is_string();
    const std::string declared = typed ? file["type"].get<std::string>() : "";
    // A type with its own parser may leave out "type", but the file must be an object in either
    // case.
    if (!file.is_object() || (type.parser() == nullptr && !typed)) {
        throw ValueError(shown + ": expected {\"type\": \"" + type.name() +
                         "\", \"fields\": {...}}");
    }
    if (typed && declared != type.name()) {
        throw ValueError(shown + ": a " + declared + ", not a " + type.name());
    }
    AssetLoader loader(*this);
    std::shared_ptr<const void> value;
    if (type.parser() != nullptr) {
        try {
            value = type.parser()(file, loader);
        } catch (const ValueError& error) {
            const std::string field =
                error.path().empty() ? "" : ": field \"" + error.path() + "\"";
            throw ValueError(shown + ": " + type.name() + field + ": " + error.detail());
        }
    } else {
        value = loader.ReadFields(file, type, shown);
    }
    // Stored only after the whole value has been read, so a failed load leaves no entry for its
    // path.
    assets_.emplace(path, AssetEntry{&type, value});
    return value;
}

void ContentLibrary::DropUnusedAssets() const {
    // A count of one means that the cache holds the last reference; a later request reads the file
    // again.
    std::erase_if(assets_, [](const auto& entry) { return entry.second.value.use_count() == 1; });
}

// The reader keeps a reference to this library and must not outlive it.
std::unique_ptr<ValueReader> ContentLibrary::MakeAssetReader() const {
    return std::make_unique<AssetLoader>(*this);
}

}  // namespace engine
