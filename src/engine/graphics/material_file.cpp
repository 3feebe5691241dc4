/*
 * Builds a Material from parsed JSON in a fixed order: the shader first, as it declares the
 * defaults, then the properties, keywords and render queue that override them. A bad value ends
 * the parse with a ValueError that names the member.
 */
#include "engine/graphics/material_file.hpp"

#include "engine/graphics/material.hpp"
#include "engine/reflection/codecs.hpp"

namespace engine {

namespace {

void SetProperty(Material& material, const std::string& name, const Json& value,
                 ValueReader& reader) {
    // Integers count as numbers too, so they are tested first: 1 is stored as an int and 1.0 as a
    // float. Anything that is not a number must read as a colour.
    if (value.is_number_integer()) {
        material.SetInt(name, codec_detail::ReadInt(value));
    } else if (value.is_number()) {
        material.SetFloat(name, codec_detail::ReadFloat(value));
    } else {
        Color color;
        Codec<Color>::Read(value, color, reader);
        material.SetColor(name, color);
    }
}

// Reads a member of the file, naming it in a problem.
template <class V>
void ReadMember(const Json& file, const char* key, V& out, ValueReader& reader) {
    try {
        Codec<V>::Read(file[key], out, reader);
    } catch (const ValueError& error) {
        throw error.Within(key);
    }
}

}  // namespace

std::shared_ptr<const void> ParseMaterialFile(const Json& file, ValueReader& reader) {
    std::string shader(Shaders::StandardLit);
    if (file.contains("shader")) {
        ReadMember(file, "shader", shader, reader);
    }
    auto material = std::make_shared<Material>(shader);
    if (file.contains("properties")) {
        const Json& properties = file["properties"];
        if (!properties.is_object()) {
            throw ValueError("expected an object of properties", "properties");
        }
        for (const auto& [name, value] : properties.items()) {
            try {
                SetProperty(*material, name, value, reader);
            } catch (const ValueError& error) {
                // The error is rebuilt from its detail with the full path, such as
                // "properties._BaseColor".
                throw ValueError(error.detail(), "properties." + name);
            }
        }
    }
    if (file.contains("keywords")) {
        std::vector<std::string> keywords;
        ReadMember(file, "keywords", keywords, reader);
        for (const std::string& keyword : keywords) {
            material->EnableKeyword(keyword);
        }
    }
    if (file.contains("renderQueue")) {
        int queue = 0;
        ReadMember(file, "renderQueue", queue, reader);
        // This has to follow construction, which sets the queue to 2000.
        material->SetRenderQueue(queue);
    }
    // The pointer loses its type but still destroys a Material; users must cast it back to exactly
    // that.
    return material;
}

}  // namespace engine
