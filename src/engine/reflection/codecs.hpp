#pragma once

// The value types that content fields may hold; reflection.hpp includes this at its end.

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/callback_list.hpp"
#include "engine/base/math.hpp"
#include "engine/base/type_name.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/object.hpp"

namespace engine {

class ObjectTemplate;

namespace codec_detail {

// Non-template halves of the codecs (reflection.cpp).
void ExpectNumber(const Json& value);
int ReadInt(const Json& value);
std::string_view ReadString(const Json& value);
// A whole number within [min, max]; a ValueError for any other value.
std::int64_t ReadWholeNumber(const Json& value, std::int64_t min, std::int64_t max);
// A number within the range of a float.
float ReadFloat(const Json& value);
void ExpectArray(const Json& value, std::size_t size);
// Reads {"ref": "id"} or null into the id; answers false for null.
bool ReadRefId(const Json& value, std::string& id);
Json WriteRef(const GameObject* object, ValueWriter& writer);
std::string_view ReadAssetPath(const Json& value);
std::shared_ptr<const void> LoadAsset(const Json& value, std::type_index type, ValueReader& reader);
Json WriteAsset(const void* asset, ValueWriter& writer);
void ReadRecord(const Json& value, void* record, std::type_index type, ValueReader& reader);
Json WriteRecord(const void* record, std::type_index type, ValueWriter& writer);
void ReadListeners(const Json& value, CallbackList<>& list, ValueReader& reader);
[[noreturn]] void Unresolved(std::string_view id, std::string_view type);

template <class T>
bool Offers(const TypeInfo& info) {
    return info.IsA<T>();
}

}  // namespace codec_detail

// Any other class is a registered record, read as a JSON object of its fields.
template <class V, class Enable>
struct Codec {
    static void Read(const Json& value, V& out, ValueReader& reader) {
        codec_detail::ReadRecord(value, &out, typeid(V), reader);
    }
    static Json Write(const V& value, ValueWriter& writer) {
        return codec_detail::WriteRecord(&value, typeid(V), writer);
    }
};

template <>
struct Codec<bool> {
    static void Read(const Json& value, bool& out, ValueReader&) {
        if (!value.is_boolean()) {
            throw ValueError("expected true or false, got " + Describe(value));
        }
        out = value.get<bool>();
    }
    static Json Write(bool value, ValueWriter&) { return value; }
};

template <>
struct Codec<int> {
    static void Read(const Json& value, int& out, ValueReader&) {
        out = codec_detail::ReadInt(value);
    }
    static Json Write(int value, ValueWriter&) { return value; }
};

template <>
struct Codec<float> {
    static void Read(const Json& value, float& out, ValueReader&) {
        out = codec_detail::ReadFloat(value);
    }
    static Json Write(float value, ValueWriter&) { return ShortestNumber(value); }
};

template <>
struct Codec<double> {
    static void Read(const Json& value, double& out, ValueReader&) {
        codec_detail::ExpectNumber(value);
        out = value.get<double>();
    }
    static Json Write(double value, ValueWriter&) { return value; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& value, std::string& out, ValueReader&) {
        out = std::string(codec_detail::ReadString(value));
    }
    static Json Write(const std::string& value, ValueWriter&) { return value; }
};

// Enumerations read and write their member names through EnumName and ParseEnum next to the enum.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const Json& value, E& out, ValueReader&) {
        std::string_view name = codec_detail::ReadString(value);
        if (!ParseEnum(name, out)) {
            throw ValueError("no enumeration member named \"" + std::string(name) + "\"");
        }
    }
    static Json Write(E value, ValueWriter&) { return std::string(EnumName(value)); }
};

// Vectors and colours are arrays of their components: [x, y], [x, y, z], [r, g, b, a].
template <class V>
struct FloatArrayCodec {
    static constexpr std::size_t kSize = sizeof(V) / sizeof(float);
    static void Read(const Json& value, V& out, ValueReader&) {
        codec_detail::ExpectArray(value, kSize);
        float parts[kSize];
        for (std::size_t i = 0; i < kSize; ++i) {
            parts[i] = codec_detail::ReadFloat(value[i]);
        }
        std::memcpy(&out, parts, sizeof parts);
    }
    static Json Write(const V& value, ValueWriter&) {
        float parts[kSize];
        std::memcpy(parts, &value, sizeof parts);
        Json array = Json::array();
        for (float part : parts) {
            array.push_back(ShortestNumber(part));
        }
        return array;
    }
};
template <>
struct Codec<Vec2> : FloatArrayCodec<Vec2> {};
template <>
struct Codec<Vec3> : FloatArrayCodec<Vec3> {};
template <>
struct Codec<Color> : FloatArrayCodec<Color> {};

// Rotations are Euler angles in degrees.
template <>
struct Codec<Quat> {
    static void Read(const Json& value, Quat& out, ValueReader& reader) {
        Vec3 degrees;
        Codec<Vec3>::Read(value, degrees, reader);
        out = Quat::Euler(degrees);
    }
    // Angles come back from the quaternion with float noise; a ten-thousandth of a degree is
    // finer than any authored value.
    static Json Write(const Quat& value, ValueWriter& writer) {
        Vec3 degrees = value.EulerAngles();
        for (float* angle : {&degrees.x, &degrees.y, &degrees.z}) {
            *angle = std::round(*angle * 1e4f) / 1e4f + 0.0f;
        }
        return Codec<Vec3>::Write(degrees, writer);
    }
};

template <class X>
struct Codec<std::vector<X>> {
    static void Read(const Json& value, std::vector<X>& out, ValueReader& reader) {
        if (!value.is_array()) {
            throw ValueError("expected an array, got " + Describe(value));
        }
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            X item{};
            try {
                Codec<X>::Read(value[i], item, reader);
            } catch (const ValueError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
            out.push_back(std::move(item));
        }
    }
    static Json Write(const std::vector<X>& value, ValueWriter& writer) {
        Json array = Json::array();
        for (const X& item : value) {
            array.push_back(Codec<X>::Write(item, writer));
        }
        return array;
    }
};

// A JSON object read as a map from its member names to values, such as a table of texts by id.
template <class X, class Less>
struct Codec<std::map<std::string, X, Less>> {
    static void Read(const Json& value, std::map<std::string, X, Less>& out, ValueReader& reader) {
        if (!value.is_object()) {
            throw ValueError("expected an object, got " + Describe(value));
        }
        out.clear();
        for (const auto& [key, item] : value.items()) {
            try {
                Codec<X>::Read(item, out[std::string(key)], reader);
            } catch (const ValueError& error) {
                throw error.Within("." + key);
            }
        }
    }
    static Json Write(const std::map<std::string, X, Less>& value, ValueWriter& writer) {
        Json object = Json::object();
        for (const auto& [key, item] : value) {
            object[key] = Codec<X>::Write(item, writer);
        }
        return object;
    }
};

// A reference to an object of the same scene or template: {"ref": "id"}, or null for none.
// For a component type it is the object's first component of that type.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& value, Ref<T>& out, ValueReader& reader) {
        std::string id;
        if (!codec_detail::ReadRefId(value, id)) {
            out = nullptr;
            return;
        }
        if (!reader.HasObject(id)) {
            throw ValueError("no object with id \"" + id + "\"");
        }
        if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>) {
            if (!reader.ObjectOffers(id, &codec_detail::Offers<T>)) {
                throw ValueError("object \"" + id + "\" has no " + std::string(TypeNameOf<T>()));
            }
        }
        if (reader.checking()) {
            return;
        }
        GameObject* object = reader.FindObject(id);
        if constexpr (std::is_same_v<T, GameObject>) {
            out = object;
        } else if constexpr (std::is_base_of_v<Transform, T>) {
            out = dynamic_cast<T*>(&object->transform());
        } else {
            out = object->GetComponent<T>();
        }
        if (!out) {
            codec_detail::Unresolved(id, TypeNameOf<T>());
        }
    }
    static Json Write(const Ref<T>& value, ValueWriter& writer) {
        const GameObject* object = nullptr;
        if (T* target = value.Get()) {
            if constexpr (std::is_same_v<T, GameObject>) {
                object = target;
            } else {
                object = &target->gameObject();
            }
        }
        return codec_detail::WriteRef(object, writer);
    }
};

// A shared asset or object template, named by its path in the content folder; null for none.
template <class T>
struct Codec<std::shared_ptr<T>> {
    using Target = std::remove_const_t<T>;
    static void Read(const Json& value, std::shared_ptr<T>& out, ValueReader& reader) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<Target, ObjectTemplate>) {
            out =
                std::const_pointer_cast<T>(reader.LoadTemplate(codec_detail::ReadAssetPath(value)));
        } else {
            auto asset = codec_detail::LoadAsset(value, typeid(Target), reader);
            out = std::const_pointer_cast<T>(std::static_pointer_cast<const Target>(asset));
        }
    }
    static Json Write(const std::shared_ptr<T>& value, ValueWriter& writer) {
        return codec_detail::WriteAsset(value.get(), writer);
    }
};

// Button listeners: [{"target": "id", "type": "Templates.UI.FinishPanel", "method": "Next"}],
// each calling a registered method on that object's component.
template <>
struct Codec<CallbackList<>> {
    static void Read(const Json& value, CallbackList<>& out, ValueReader& reader) {
        codec_detail::ReadListeners(value, out, reader);
    }
    // Handlers do not keep where they came from, so they write as their count of entries.
    static Json Write(const CallbackList<>& value, ValueWriter&) {
        Json listeners = Json::array();
        for (std::size_t i = 0; i < value.Count(); ++i) {
            listeners.push_back(Json{{"listener", i}});
        }
        return listeners;
    }
};

}  // namespace engine
