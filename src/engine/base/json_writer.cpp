/*
 * Builds the pieces of a member: Key writes the separator and the quoted name, then Quoted or
 * Number appends the value to the same text_.
 */
#include "engine/base/json_writer.hpp"

#include <cmath>

namespace engine {

void JsonObjectWriter::Key(std::string_view key) {
    // Begin leaves a lone '{', so a longer text already holds a member.
    if (text_.size() > 1) {
        text_ += ',';
    }
    Quoted(key);
    text_ += ':';
}

void JsonObjectWriter::Quoted(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    for (char c : value) {
        // Unsigned, so that UTF-8 bytes above 0x7F do not compare as negative and get escaped as
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    text_ += "\\u00";
                    text_ += kHex[byte >> 4];
                    text_ += kHex[byte & 0xF];
                } else {
                    text_ += c;
                }
        }
    }
    text_ += '"';
}

void JsonObjectWriter::Number(double value, const std::string& text) {
    text_ += std::isfinite(value) ? std::string_view(text) : std::string_view("null");
}

}  // namespace engine
