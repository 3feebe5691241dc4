#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/errors.hpp"
#include "engine/reflection/content_error.hpp"
#include "engine/reflection/content_json.hpp"
#include "engine/reflection/property_attribute.hpp"
#include "engine/reflection/value_io.hpp"
#include "engine/world/transform.hpp"

namespace engine {

// Reads a value of type V from content and writes it back; the supported types specialise it
// (engine/codecs.hpp), and any other class reads as a registered record.
template <class V, class Enable = void>
struct Codec;

enum class TypeKind { Component, Asset, Record };

// One editor-set value of a registered type: how to read it from content and write it back.
struct FieldInfo {
    std::string name;
    // Reads into the field of the object (a pointer to the registered type).
    void (*read)(void* object, const Json& value, ValueReader& reader) = nullptr;
    // Reads into a scratch value, so that content is checked without an object to write to.
    void (*check)(const Json& value, ValueReader& reader) = nullptr;
    Json (*write)(const void* object, ValueWriter& writer) = nullptr;
    // Editor metadata for the inspector, in the order it was declared.
    std::vector<AttributePtr> attributes;

    template <class A>
    const A* FindAttribute() const {
        for (const AttributePtr& attribute : attributes) {
            if (const auto* found = dynamic_cast<const A*>(attribute.get())) {
                return found;
            }
        }
        return nullptr;
    }
};

// A method without arguments that content may wire to a button's click listeners.
struct MethodInfo {
    std::string name;
    void (*invoke)(void* object) = nullptr;
};

// What the registry knows of one type: its name, kind, fields, methods and how to make one.
class TypeInfo {
public:
    using AssetParser = std::shared_ptr<const void> (*)(const Json& file, ValueReader& reader);

    TypeInfo(std::string name, TypeKind kind, std::type_index type)
        : name_(std::move(name)), kind_(kind), type_(type) {}

    const std::string& name() const { return name_; }
    TypeKind kind() const { return kind_; }
    std::type_index type() const { return type_; }
    std::span<const FieldInfo> fields() const { return fields_; }
    std::span<const MethodInfo> methods() const { return methods_; }
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // Components: a new instance, the registered type inside a component, whether it is a
    // transform (and may stand as an object's transform).
    std::unique_ptr<Component> MakeComponent() const { return makeComponent_(); }
    void* FromComponent(Component& component) const { return fromComponent_(component); }
    const void* FromComponent(const Component& component) const {
        return fromComponent_(const_cast<Component&>(component));
    }
    bool isTransform() const { return isTransform_; }

    // Assets and records: a new default value, and the parser of an asset file when the type
    // reads its files its own way (materials, sprites) rather than as {"type", "fields"}.
    std::shared_ptr<void> MakeValue() const { return makeValue_(); }
    AssetParser parser() const { return parser_; }

    // Whether a component of this type is also a T (a base or the same type).
    template <class T>
    bool IsA() const;
    // Whether a component of this type is also of the other registered component type.
    bool IsA(const TypeInfo& other) const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string name_;
    TypeKind kind_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::unique_ptr<Component> (*makeComponent_)() = nullptr;
    void* (*fromComponent_)(Component&) = nullptr;
    bool isTransform_ = false;
    std::shared_ptr<void> (*makeValue_)() = nullptr;
    AssetParser parser_ = nullptr;
    // Answers of IsA, found once by making a throwaway instance.
    mutable std::unordered_map<std::type_index, bool> isA_;
};

namespace reflection_detail {

template <class M>
struct MemberOf;
template <class V, class C>
struct MemberOf<V C::*> {
    using Value = V;
};

template <class T, auto Member>
struct FieldAccess {
    using Value = typename MemberOf<decltype(Member)>::Value;
    static void Read(void* object, const Json& value, ValueReader& reader) {
        Codec<Value>::Read(value, static_cast<T*>(object)->*Member, reader);
    }
    static void Check(const Json& value, ValueReader& reader) {
        Value scratch{};
        Codec<Value>::Read(value, scratch, reader);
    }
    static Json Write(const void* object, ValueWriter& writer) {
        return Codec<Value>::Write(static_cast<const T*>(object)->*Member, writer);
    }
};

template <class T, auto Getter, auto Setter>
struct PropertyAccess {
    using Value = std::decay_t<std::invoke_result_t<decltype(Getter), const T&>>;
    static void Read(void* object, const Json& value, ValueReader& reader) {
        Value read{};
        Codec<Value>::Read(value, read, reader);
        (static_cast<T*>(object)->*Setter)(std::move(read));
    }
    static void Check(const Json& value, ValueReader& reader) {
        Value scratch{};
        Codec<Value>::Read(value, scratch, reader);
    }
    static Json Write(const void* object, ValueWriter& writer) {
        return Codec<Value>::Write((static_cast<const T*>(object)->*Getter)(), writer);
    }
};

template <class T, auto Method>
void InvokeMethod(void* object) {
    (static_cast<T*>(object)->*Method)();
}

}  // namespace reflection_detail

// Declares the fields, properties and methods of a registered type; a type's static
// Reflect(TypeBuilder<T>&) receives one.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A data member, as in Field<&GridPlacer::_gridSettings>("_gridSettings").
    template <auto Member>
    TypeBuilder& Field(std::string_view name) {
        using Access = reflection_detail::FieldAccess<T, Member>;
        info_.fields_.push_back(
            {std::string(name), &Access::Read, &Access::Check, &Access::Write, {}});
        return *this;
    }

    // A value read through a getter and written through a setter.
    template <auto Getter, auto Setter>
    TypeBuilder& Property(std::string_view name) {
        using Access = reflection_detail::PropertyAccess<T, Getter, Setter>;
        info_.fields_.push_back(
            {std::string(name), &Access::Read, &Access::Check, &Access::Write, {}});
        return *this;
    }

    // Attaches editor metadata to the field declared last.
    TypeBuilder& Attribute(AttributePtr attribute) {
        if (info_.fields_.empty()) {
            throw ArgumentError("an attribute needs a field declared before it");
        }
        info_.fields_.back().attributes.push_back(std::move(attribute));
        return *this;
    }

    // A method void (T::*)() that button listeners may call.
    template <auto Fn>
    TypeBuilder& Method(std::string_view name) {
        info_.methods_.push_back({std::string(name), &reflection_detail::InvokeMethod<T, Fn>});
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

// The program's registered types, filled by the Register* functions of each subsystem.
class TypeRegistry {
public:
    // Starts knowing the plain Transform, which every scene object has.
    TypeRegistry();

    // A component, named by T::kTypeName and made by its default constructor.
    template <class T>
    TypeBuilder<T>& Component() {
        return Add<T>(std::string(T::kTypeName), TypeKind::Component);
    }
    // A data-asset type: loaded once per path, shared read-only as std::shared_ptr<const T>.
    template <class T>
    TypeBuilder<T>& Asset(std::string_view name, TypeInfo::AssetParser parser = nullptr) {
        TypeBuilder<T>& builder = Add<T>(std::string(name), TypeKind::Asset);
        if (parser != nullptr) {
            builder.info().parser_ = parser;
        }
        return builder;
    }
    // A plain record, written as a JSON object inside field values.
    template <class T>
    TypeBuilder<T>& Record(std::string_view name) {
        return Add<T>(std::string(name), TypeKind::Record);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> types() const;

private:
    struct Entry {
        std::unique_ptr<TypeInfo> info;
        std::shared_ptr<void> builder;
    };

    template <class T>
    TypeBuilder<T>& Add(std::string name, TypeKind kind);
    TypeInfo* Existing(std::type_index type, const std::string& name, TypeKind kind);
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);

    std::vector<Entry> entries_;
    std::unordered_map<std::type_index, std::size_t> byType_;
};

template <class T>
TypeBuilder<T>& TypeRegistry::Add(std::string name, TypeKind kind) {
    const std::type_index type(typeid(T));
    if (Existing(type, name, kind) != nullptr) {
        return *static_cast<TypeBuilder<T>*>(entries_[byType_.at(type)].builder.get());
    }
    TypeInfo& info = Insert(std::make_unique<TypeInfo>(std::move(name), kind, type));
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        info.makeComponent_ = []() -> std::unique_ptr<engine::Component> {
            return MakeComponent<T>();
        };
        info.fromComponent_ = [](engine::Component& component) -> void* {
            return dynamic_cast<T*>(&component);
        };
        info.isTransform_ = std::is_base_of_v<Transform, T>;
    } else {
        info.makeValue_ = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    auto builder = std::make_shared<TypeBuilder<T>>(info);
    entries_.back().builder = builder;
    if constexpr (requires { T::Reflect(*builder); }) {
        T::Reflect(*builder);
    }
    return *builder;
}

template <class T>
bool TypeInfo::IsA() const {
    const std::type_index wanted(typeid(T));
    if (wanted == type_) {
        return true;
    }
    auto found = isA_.find(wanted);
    if (found != isA_.end()) {
        return found->second;
    }
    bool answer = false;
    if (makeComponent_ != nullptr) {
        std::unique_ptr<Component> probe = makeComponent_();
        answer = dynamic_cast<T*>(probe.get()) != nullptr;
    }
    isA_.emplace(wanted, answer);
    return answer;
}

}  // namespace engine

#include "engine/reflection/codecs.hpp"
