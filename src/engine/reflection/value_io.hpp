#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class ObjectTemplate;
class TypeInfo;
class TypeRegistry;

// An object template: a checked template file, shared by every field that names it.
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// What field codecs reach while reading content: the registry, the objects that content ids
// name, and the asset and template files that paths name. While checking, no world objects
// exist yet; ids are only looked up.
class ValueReader {
public:
    explicit ValueReader(const TypeRegistry& registry) : registry_(registry) {}
    virtual ~ValueReader() = default;

    const TypeRegistry& registry() const { return registry_; }
    virtual bool checking() const = 0;

    // Data records read from outside the content (JSON text assets) pass over keys that name no
    // field; content files refuse them, so that a misspelt field is found.
    bool ignoresUnknownFields() const { return ignoreUnknownFields_; }
    void IgnoreUnknownFields(bool ignore) { ignoreUnknownFields_ = ignore; }

    virtual bool HasObject(std::string_view id) const = 0;
    // The built object of a content id; null while checking.
    virtual GameObject* FindObject(std::string_view id) const = 0;
    // Whether the object's transform or one of its components is a type that test accepts.
    virtual bool ObjectOffers(std::string_view id,
                              const std::function<bool(const TypeInfo&)>& test) const = 0;

    // The shared asset of a path, loaded once; a missing file or another type is an error.
    virtual std::shared_ptr<const void> LoadAsset(std::string_view path, const TypeInfo& type) = 0;
    virtual TemplateRef LoadTemplate(std::string_view path) = 0;

protected:
    ValueReader(const ValueReader&) = default;

private:
    const TypeRegistry& registry_;
    bool ignoreUnknownFields_ = false;
};

// What field codecs reach while writing values back: content ids of objects and the paths that
// shared assets and templates came from (empty when they did not come from a file).
class ValueWriter {
public:
    explicit ValueWriter(const TypeRegistry& registry) : registry_(registry) {}
    virtual ~ValueWriter() = default;

    const TypeRegistry& registry() const { return registry_; }
    virtual std::string ObjectId(const GameObject& object) const = 0;
    virtual std::string AssetPath(const void* asset) const = 0;

protected:
    ValueWriter(const ValueWriter&) = default;

private:
    const TypeRegistry& registry_;
};

}  // namespace engine
