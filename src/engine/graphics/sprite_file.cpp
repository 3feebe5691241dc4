/*
 * Turns a sprite's JSON into a shared Sprite, in one of two forms. A file with a "fields" member
 * goes through ReadSpriteFields, which looks each name up among the registered fields; any other
 * is read member by member in ParseSpriteFile. Both refuse names they do not know, and a bad
 * value's error is rethrown with the name of its member.
 */
#include "engine/graphics/sprite_file.hpp"

#include "engine/graphics/sprite.hpp"
#include "engine/reflection/codecs.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

namespace {

// Reads a member of the file when it is there, naming it in a problem.
template <class V>
void ReadPresentMember(const Json& file, const char* key, V& out, ValueReader& reader) {
    // An absent member leaves out as it was, which is how the struct's defaults survive.
    if (!file.contains(key)) {
        return;
    }
    try {
        Codec<V>::Read(file[key], out, reader);
    } catch (const ValueError& error) {
        throw error.Within(key);
    }
}

// The general asset form {"type": "Sprite", "fields": {...}} through the registered fields.
std::shared_ptr<const void> ReadSpriteFields(const Json& fields, ValueReader& reader) {
    auto sprite = std::make_shared<Sprite>();
    const TypeInfo* type = reader.registry().Find<Sprite>();
    if (!fields.is_object() || type == nullptr) {
        throw ValueError("expected an object of fields", "fields");
    }
    for (const auto& [name, value] : fields.items()) {
        // These are the names given in Sprite::Reflect, so the texture is "texturePath" here but
        // "texture" in the short form.
        const FieldInfo* field = type->FindField(name);
        if (field == nullptr) {
            throw ValueError("unknown field \"" + name + "\"");
        }
        try {
            field->read(sprite.get(), value, reader);
        } catch (const ValueError& error) {
            throw error.Within(name);
        }
    }
    return sprite;
}

}  // namespace

std::shared_ptr<const void> ParseSpriteFile(const Json& file, ValueReader& reader) {
    if (file.contains("fields")) {
        return ReadSpriteFields(file["fields"], reader);
    }
    auto sprite = std::make_shared<Sprite>();
    // Checked before any member is read, so a misspelt "pivots" is an error and not a silently
    // kept default. "type" is accepted but not used here.
    for (const auto& [key, value] : file.items()) {
        if (key != "type" && key != "name" && key != "texture" && key != "rect" && key != "pivot" &&
            key != "pixelsPerUnit") {
            throw ValueError("unknown member \"" + key + "\"");
        }
    }
    ReadPresentMember(file, "name", sprite->name, reader);
    ReadPresentMember(file, "texture", sprite->texturePath, reader);
    // Without this test, a file with no rect would have its sprite's rect overwritten from an
    // unread box.
    if (file.contains("rect")) {
        Color box;  // four numbers, read as x, y, width, height
        ReadPresentMember(file, "rect", box, reader);
        sprite->rect = Rect{box.r, box.g, box.b, box.a};
    }
    ReadPresentMember(file, "pivot", sprite->pivot, reader);
    ReadPresentMember(file, "pixelsPerUnit", sprite->pixelsPerUnit, reader);
    return sprite;
}

void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    type.Field<&Sprite::name>("name")
        .Field<&Sprite::texturePath>("texturePath")
        .Field<&Sprite::rect>("rect")
        .Field<&Sprite::pivot>("pivot")
        .Field<&Sprite::pixelsPerUnit>("pixelsPerUnit");
}

}  // namespace engine
