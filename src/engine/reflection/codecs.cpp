/*
 * Turns JSON values into C++ field values and back, as the shared code behind the codec templates.
 * Readers test the JSON kind and range before converting, and a failed test throws a ValueError;
 * readers of nested values put their own path piece in front of it as it passes through. Records
 * find their type in the registry and hand each member to the read or write function stored with
 * its field, so records can nest. Listeners are checked as a whole array first and bound to live
 * components afterwards, a step that is left out when the reader is checking.
 */
#include "engine/reflection/codecs.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"

namespace engine::codec_detail {

void ExpectNumber(const Json& value) {
    if (!value.is_number()) {
        throw ValueError("expected a number, got " + Describe(value));
    }
}

std::int64_t ReadWholeNumber(const Json& value, std::int64_t min, std::int64_t max) {
    // The test is on how the number is stored, so 3.0 is refused although its value is whole.
    if (!value.is_number_integer()) {
        throw ValueError("expected a whole number, got " + Describe(value));
    }
    // The JSON library stores integers as signed or unsigned. Reading 18446744073709551615 as
    // signed would give -1 and pass for an int, so unsigned values are compared as unsigned. That
    // branch looks at max alone, so callers must pass a min of zero or less and a max that is not
    // negative.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                          : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
    if (!fits) {
        throw ValueError(Format("expected a whole number from {0} to {1}, got ", min, max) +
                         Describe(value));
    }
    return value.get<std::int64_t>();
}

int ReadInt(const Json& value) {
    return static_cast<int>(
        ReadWholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

float ReadFloat(const Json& value) {
    ExpectNumber(value);
    const double number = value.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too. A double such as 1e39 must not reach the cast below, where a value out of range
    // is undefined behaviour.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) {
        throw ValueError("expected a number that fits a float, got " + Describe(value));
    }
    return static_cast<float>(number);
}

// The view points into the string held by the JSON value, so it must not outlive that value or a
// change to it.
std::string_view ReadString(const Json& value) {
    if (!value.is_string()) {
        throw ValueError("expected a string, got " + Describe(value));
    }
    return value.get_ref<const std::string&>();
}

void ExpectArray(const Json& value, std::size_t size) {
    // The kind is tested as well as the size, because an object such as {"x": 1, "y": 2} also has
    // size 2.
    if (!value.is_array() || value.size() != size) {
        throw ValueError("expected an array of " + std::to_string(size) + " numbers, got " +
                         Describe(value));
    }
}

bool ReadRefId(const Json& value, std::string& id) {
    if (value.is_null()) {
        return false;
    }
    // The lookup below is on a const value, where a missing member is not allowed, so contains has
    // to come first.
    if (!value.is_object() || value.size() != 1 || !value.contains("ref")) {
        throw ValueError("expected {\"ref\": \"id\"} or null, got " + Describe(value));
    }
    const Json& ref = value["ref"];
    // {"ref": null} counts as no reference, just like a plain null. In both cases id keeps what it
    // held before.
    if (ref.is_null()) {
        return false;
    }
    id = std::string(ReadString(ref));
    return true;
}

Json WriteRef(const GameObject* object, ValueWriter& writer) {
    if (object == nullptr) {
        return nullptr;
    }
    std::string id = writer.ObjectId(*object);
    // An object for which the writer gives an empty id becomes {"ref": null}, which ReadRefId
    // reads back as no reference.
    return Json{{"ref", id.empty() ? Json(nullptr) : Json(id)}};
}

std::string_view ReadAssetPath(const Json& value) {
    if (!value.is_string()) {
        throw ValueError("expected an asset path, got " + Describe(value));
    }
    return value.get_ref<const std::string&>();
}

// The result has lost its type: the caller casts it back to the class whose type_index it passed
// in, so the two must match. The registry is asked before the path is read, so an unregistered
// type is reported even when the path is bad as well.
std::shared_ptr<const void> LoadAsset(const Json& value, std::type_index type,
                                      ValueReader& reader) {
    const TypeInfo* info = reader.registry().Find(type);
    if (info == nullptr || info->kind() != TypeKind::Asset) {
        throw ValueError("the field's asset type is not registered");
    }
    return reader.LoadAsset(ReadAssetPath(value), *info);
}

Json WriteAsset(const void* asset, ValueWriter& writer) {
    if (asset == nullptr) {
        return nullptr;
    }
    return writer.AssetPath(asset);
}

namespace {

// The kind is tested too, since the callers pass an untyped record pointer on to this type's field
// functions.
const TypeInfo& RecordType(const TypeRegistry& registry, std::type_index type) {
    const TypeInfo* info = registry.Find(type);
    if (info == nullptr || info->kind() != TypeKind::Record) {
        throw ValueError("the field's record type is not registered");
    }
    return *info;
}

}  // namespace

// Walks the members of the JSON object, not the fields of the type, so a field that the JSON
// leaves out keeps the value the record already had. Fields are written as they are met: if a
// later one fails, the earlier ones stay changed.
void ReadRecord(const Json& value, void* record, std::type_index type, ValueReader& reader) {
    const TypeInfo& info = RecordType(reader.registry(), type);
    if (!value.is_object()) {
        throw ValueError("expected an object of " + info.name() + " fields, got " +
                         Describe(value));
    }
    for (const auto& [name, item] : value.items()) {
        const FieldInfo* field = info.FindField(name);
        if (field == nullptr) {
            if (reader.ignoresUnknownFields()) {
                continue;
            }
            throw ValueError("unknown field \"" + name + "\" of " + info.name());
        }
        try {
            field->read(record, item, reader);
        } catch (const ValueError& error) {
            // The path grows from the inside out. A bad speed in the third record of a vector gets
            // ".speed" here, and the vector codec then puts "[2]" in front, giving "[2].speed".
            throw error.Within("." + name);
        }
    }
}

Json WriteRecord(const void* record, std::type_index type, ValueWriter& writer) {
    const TypeInfo& info = RecordType(writer.registry(), type);
    Json object = Json::object();
    for (const FieldInfo& field : info.fields()) {
        object[field.name] = field.write(record, writer);
    }
    return object;
}

namespace {

// One checked entry of a listener array. The pointers refer to registry data and are not owned;
// both are set once ReadListener has returned.
struct Listener {
    std::string target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
};

// Resolves the type first, since the method is looked up on it. Members other than the three
// required ones are ignored.
Listener ReadListener(const Json& value, ValueReader& reader) {
    if (!value.is_object() || !value.contains("target") || !value.contains("type") ||
        !value.contains("method")) {
        throw ValueError("expected {\"target\", \"type\", \"method\"}, got " + Describe(value));
    }
    Listener listener;
    listener.target = std::string(ReadString(value["target"]));
    std::string_view typeName = ReadString(value["type"]);
    std::string_view methodName = ReadString(value["method"]);
    listener.type = reader.registry().Find(typeName);
    if (listener.type == nullptr || listener.type->kind() != TypeKind::Component) {
        throw ValueError("unknown component type \"" + std::string(typeName) + "\"");
    }
    listener.method = listener.type->FindMethod(methodName);
    if (listener.method == nullptr) {
        throw ValueError("unknown listener method \"" + std::string(methodName) + "\" of " +
                         listener.type->name());
    }
    if (!reader.HasObject(listener.target)) {
        throw ValueError("no object with id \"" + listener.target + "\"");
    }
    const TypeInfo& wanted = *listener.type;
    // Asks by type, without fetching the object, so this check also works when the reader is only
    // checking. IsA lets a component of a derived type serve a listener that names its base.
    if (!reader.ObjectOffers(listener.target,
                             [&](const TypeInfo& candidate) { return candidate.IsA(wanted); })) {
        throw ValueError("object \"" + listener.target + "\" has no " + wanted.name());
    }
    return listener;
}

// The first component of the object that is of the listener's type.
Component* ListenerComponent(const GameObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        if (type.FromComponent(*component) != nullptr) {
            return component.get();
        }
    }
    return nullptr;
}

}  // namespace

// Works in two passes so that a malformed entry throws before any handler has been added to the
// list.
void ReadListeners(const Json& value, CallbackList<>& list, ValueReader& reader) {
    if (!value.is_array()) {
        throw ValueError("expected an array of listeners, got " + Describe(value));
    }
    std::vector<Listener> listeners;
    for (std::size_t i = 0; i < value.size(); ++i) {
        try {
            listeners.push_back(ReadListener(value[i], reader));
        } catch (const ValueError& error) {
            throw error.Within("[" + std::to_string(i) + "]");
        }
    }
    // FindObject is not called in checking mode; the entries have been validated by now, and the
    // list stays as it was.
    if (reader.checking()) {
        return;
    }
    for (const Listener& listener : listeners) {
        Component* component =
            ListenerComponent(*reader.FindObject(listener.target), *listener.type);
        if (component == nullptr) {
            Unresolved(listener.target, listener.type->name());
        }
        // The handler may run long after loading, so it holds a Ref and asks it again on each call
        // instead of keeping the raw component pointer. The TypeInfo pointer is kept as it is, so
        // the registry must outlive the handler.
        Ref<Component> target(component);
        const TypeInfo* type = listener.type;
        auto invoke = listener.method->invoke;
        list.Add([target, type, invoke]() {
            Component* live = target.Get();
            if (live == nullptr) {
                throw NullReferenceError("The object of type '" + type->name() +
                                         "' has been destroyed but you are still trying to "
                                         "access it.");
            }
            // The method expects the pointer that FromComponent yields for its own type, not the
            // Component pointer.
            invoke(type->FromComponent(*live));
        });
    }
}

void Unresolved(std::string_view id, std::string_view type) {
    throw ValueError("object \"" + std::string(id) + "\" has no " + std::string(type));
}

}  // namespace engine::codec_detail
