#include "engine/graphics/material.hpp"

#include <array>
#include <span>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"

namespace engine {

namespace {

struct DeclaredProperty {
    std::string_view name;
    MaterialValue value;
};

// The lit shader starts opaque: blend one/zero, depth write on, no alpha clipping.
const std::array<DeclaredProperty, 9> kLitProperties = {{
    {Material::kMainColor, Color::White()},
    {"_Surface", 0.0f},
    {"_Blend", 0.0f},
    {"_AlphaClip", 0.0f},
    {"_Cutoff", 0.5f},
    {"_QueueOffset", 0.0f},
    {"_SrcBlend", 1},
    {"_DstBlend", 0},
    {"_ZWrite", 1},
}};

const std::array<DeclaredProperty, 1> kUnlitProperties = {{
    {Material::kMainColor, Color::White()},
}};

std::span<const DeclaredProperty> DeclaredProperties(std::string_view shader) {
    if (shader == Shaders::StandardLit) {
        return kLitProperties;
    }
    if (shader == Shaders::Unlit) {
        return kUnlitProperties;
    }
    return {};
}

// Both built-in shaders are opaque ones; a material of an unknown shader has no tags of its own.
std::string_view ShaderTag(std::string_view shader, std::string_view tag) {
    bool known = shader == Shaders::StandardLit || shader == Shaders::Unlit;
    return known && tag == "RenderType" ? std::string_view("Opaque") : std::string_view();
}

const char* KindName(const MaterialValue& value) {
    if (std::holds_alternative<float>(value)) {
        return "float";
    }
    return std::holds_alternative<int>(value) ? "integer" : "colour";
}

}  // namespace

Material::Material(std::string_view shader, std::string name) : name_(std::move(name)) {
    SetShader(shader);
}

void Material::SetShader(std::string_view shader) {
    // The name is copied first: the view may point into the current name, e.g. SetShader(shader()).
    shader_ = std::string(shader);
    for (const DeclaredProperty& declared : DeclaredProperties(shader_)) {
        properties_.try_emplace(std::string(declared.name), declared.value);
    }
    renderQueue_ = 2000;
}

bool Material::HasProperty(std::string_view property) const {
    return properties_.find(property) != properties_.end();
}

void Material::SetFloat(std::string_view property, float value) {
    properties_.insert_or_assign(std::string(property), value);
}

void Material::SetInt(std::string_view property, int value) {
    properties_.insert_or_assign(std::string(property), value);
}

void Material::SetColor(std::string_view property, Color value) {
    properties_.insert_or_assign(std::string(property), value);
}

const MaterialValue& Material::Find(std::string_view property, const char* wanted) const {
    auto it = properties_.find(property);
    if (it == properties_.end()) {
        throw ArgumentError(
            Format("Material '{0}' has no property '{1}'", name_, std::string(property)));
    }
    bool numberWanted = std::string_view(wanted) != "colour";
    if (numberWanted == std::holds_alternative<Color>(it->second)) {
        throw ArgumentError(Format("Property '{0}' of material '{1}' is a {2}, not a {3}",
                                   std::string(property), name_, KindName(it->second), wanted));
    }
    return it->second;
}

float Material::GetFloat(std::string_view property) const {
    const MaterialValue& value = Find(property, "float");
    if (const int* whole = std::get_if<int>(&value)) {
        return static_cast<float>(*whole);
    }
    return std::get<float>(value);
}

int Material::GetInt(std::string_view property) const {
    const MaterialValue& value = Find(property, "integer");
    if (const float* number = std::get_if<float>(&value)) {
        return static_cast<int>(*number);
    }
    return std::get<int>(value);
}

Color Material::GetColor(std::string_view property) const {
    return std::get<Color>(Find(property, "colour"));
}

void Material::EnableKeyword(std::string_view keyword) {
    keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) {
        keywords_.erase(it);
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    if (value.empty()) {
        auto it = overrideTags_.find(tag);
        if (it != overrideTags_.end()) {
            overrideTags_.erase(it);
        }
        return;
    }
    overrideTags_.insert_or_assign(std::string(tag), std::string(value));
}

std::string Material::GetTag(std::string_view tag, std::string_view defaultValue) const {
    return std::string(TagView(tag, defaultValue));
}

std::string_view Material::TagView(std::string_view tag, std::string_view defaultValue) const {
    auto it = overrideTags_.find(tag);
    if (it != overrideTags_.end()) {
        return it->second;
    }
    std::string_view own = ShaderTag(shader_, tag);
    return own.empty() ? defaultValue : own;
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
    if (enabled) {
        auto it = disabledPasses_.find(pass);
        if (it != disabledPasses_.end()) {
            disabledPasses_.erase(it);
        }
    } else {
        disabledPasses_.emplace(pass);
    }
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
    return disabledPasses_.find(pass) == disabledPasses_.end();
}

}  // namespace engine
