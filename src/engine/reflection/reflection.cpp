/*
 * Provides the number and error text helpers for content JSON, and the lookups of the type
 * registry. TypeRegistry keeps its types in entries_, in order of insertion, and byType_ maps a
 * C++ type to its index there; lookup by name scans the entries. Insert does no checking, so
 * Existing has to be asked first. TypeInfo finds fields and methods by name and works out
 * component inheritance by trying a cast on a sample instance.
 */
#include "engine/reflection/reflection.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"

namespace engine {

// Widening 0.1f directly gives 0.10000000149011612 as a double. Going through the text "0.1" gives
// the double nearest to 0.1, which prints short again.
double ShortestNumber(float value) {
    std::string text = ToText(value);
    return std::strtod(text.c_str(), nullptr);
}

namespace {

constexpr std::size_t kLongest = 40;

// Writes the value as JSON until the text is kLongest long, so that neither a huge value nor a
// deep one costs more than the prefix shown; each level adds a bracket, which bounds the depth.
void DescribeInto(const Json& value, std::string& out) {
    // The text may pass the limit by design: more than 40 characters is how Describe knows that
    // something was cut.
    if (out.size() > kLongest) {
        return;
    }
    if (value.is_array() || value.is_object()) {
        const bool array = value.is_array();
        out += array ? '[' : '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kLongest; ++it) {
            out += first ? "" : ",";
            first = false;
            if (!array) {
                // Dumping the key as a JSON string adds the quotes and escapes.
                out += Json(it.key()).dump() + ":";
            }
            DescribeInto(*it, out);
        }
        out += array ? ']' : '}';
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        out += Json(text.substr(0, kLongest + 1)).dump();
    } else {
        out += value.dump();
    }
}

}  // namespace

// An array of a thousand zeros stops growing soon after 40 characters and comes out as a bracket,
// twenty zeros with commas between them, and "...".
std::string Describe(const Json& value) {
    std::string text;
    DescribeInto(value, text);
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

// Answers whether a component of this type can be used as the other type, so a derived type is its
// base but not the reverse. The answer, yes or no, is kept in isA_, which this const method
// therefore changes.
bool TypeInfo::IsA(const TypeInfo& other) const {
    if (other.type_ == type_) {
        return true;
    }
    auto found = isA_.find(other.type_);
    if (found != isA_.end()) {
        return found->second;
    }
    bool answer = false;
    // The cast needs a real object, so a temporary component is built and its constructor runs.
    // Without a way to build one, or a cast to the other type, the answer is false.
    if (makeComponent_ != nullptr && other.fromComponent_ != nullptr) {
        std::unique_ptr<Component> probe = makeComponent_();
        answer = other.fromComponent_(*probe) != nullptr;
    }
    isA_.emplace(other.type_, answer);
    return answer;
}

// Each registry starts out with Transform. The content names "position", "rotation" and "scale"
// stand for the local values, not the world ones.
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

// Registering a type again under the same name and kind gives back its entry. A different name or
// kind, or a name held by another type, throws. Null means that both type and name are free.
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
    // The index is the size before the push, so the first type gets 0, and the type must be read
    // before info is moved away. Entries hold their TypeInfo by pointer, so its address survives
    // growth of entries_.
    byType_.emplace(info->type(), entries_.size());
    entries_.push_back({std::move(info), nullptr});
    return *entries_.back().info;
}

}  // namespace engine
