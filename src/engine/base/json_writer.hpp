#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/format.hpp"

namespace engine {

// Writes one flat JSON object member by member into text of its own, as journal lines are made:
// texts are escaped, floats take the shortest form that reads back, and numbers that are not
// finite become null. The text keeps its room from object to object, so a warm writer does not
// allocate.
class JsonObjectWriter {
public:
    JsonObjectWriter() { text_.reserve(128); }

    // Room for objects of this many characters, so that writing them allocates nothing.
    void Reserve(std::size_t characters) { text_.reserve(characters); }

    JsonObjectWriter& Begin() {
        text_.clear();
        text_.push_back('{');
        return *this;
    }
    JsonObjectWriter& Member(std::string_view key, std::string_view value) {
        Key(key);
        Quoted(value);
        return *this;
    }
    JsonObjectWriter& Member(std::string_view key, const char* value) {
        return Member(key, std::string_view(value));
    }
    JsonObjectWriter& Member(std::string_view key, bool value) {
        Key(key);
        text_ += value ? "true" : "false";
        return *this;
    }
    template <class T>
    requires(std::integral<T> &&
             !std::same_as<T, bool>) JsonObjectWriter& Member(std::string_view key, T value) {
        Key(key);
        text_ += ToText(value);
        return *this;
    }
    template <class T>
    requires std::floating_point<T> JsonObjectWriter& Member(std::string_view key, T value) {
        Key(key);
        Number(static_cast<double>(value), ToText(value));
        return *this;
    }
    // A member whose value is JSON text already, such as an object another writer made.
    JsonObjectWriter& JsonMember(std::string_view key, std::string_view json) {
        Key(key);
        text_ += json;
        return *this;
    }
    // Closes the object; the text stays valid until the next Begin.
    std::string_view End() {
        text_ += '}';
        return text_;
    }

private:
    void Key(std::string_view key);
    void Quoted(std::string_view value);
    void Number(double value, const std::string& text);

    std::string text_;
};

}  // namespace engine
