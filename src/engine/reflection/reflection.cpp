#include "engine/reflection/reflection.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"

namespace engine {

double ShortestNumber(float value) {
    std::string text = ToText(value);
    return std::strtod(text.c_str(), nullptr);
}

std::string Describe(const Json& value) {
    constexpr std::size_t kLongest = 40;
    std::string text = value.dump();
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "...";
    }
    return text;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto found = std::find_if(fields_.begin(), fields_.end(),
                              [&](const FieldInfo& field) { return field.name == name; });
    return found != fields_.end() ? &*found : nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    auto found = std::find_if(methods_.begin(), methods_.end(),
                              [&](const MethodInfo& method) { return method.name == name; });
    return found != methods_.end() ? &*found : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (other.type_ == type_) {
        return true;
    }
    auto found = isA_.find(other.type_);
    if (found != isA_.end()) {
        return found->second;
    }
    bool answer = false;
    if (makeComponent_ != nullptr && other.fromComponent_ != nullptr) {
        std::unique_ptr<Component> probe = makeComponent_();
        answer = other.fromComponent_(*probe) != nullptr;
    }
    isA_.emplace(other.type_, answer);
    return answer;
}

TypeRegistry::TypeRegistry() {
    Component<Transform>()
        .Property<&Transform::localPosition, &Transform::SetLocalPosition>("position")
        .Property<&Transform::localRotation, &Transform::SetLocalRotation>("rotation")
        .Property<&Transform::localScale, &Transform::SetLocalScale>("scale");
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.info->name() == name) {
            return entry.info.get();
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType_.find(type);
    return found != byType_.end() ? entries_[found->second].info.get() : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> all;
    for (const Entry& entry : entries_) {
        all.push_back(entry.info.get());
    }
    return all;
}

TypeInfo* TypeRegistry::Existing(std::type_index type, const std::string& name, TypeKind kind) {
    auto found = byType_.find(type);
    if (found != byType_.end()) {
        TypeInfo& info = *entries_[found->second].info;
        if (info.name() != name || info.kind() != kind) {
            throw ArgumentError("type \"" + info.name() + "\" is already registered");
        }
        return &info;
    }
    if (Find(name) != nullptr) {
        throw ArgumentError("another type is already registered as \"" + name + "\"");
    }
    return nullptr;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    byType_.emplace(info->type(), entries_.size());
    entries_.push_back({std::move(info), nullptr});
    return *entries_.back().info;
}

}  // namespace engine
