#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {

// Names of the shaders the renderer knows.
namespace Shaders {
// The standard lit shader: its materials switch between opaque and transparent through the
// properties "_Surface", "_Blend", "_AlphaClip", "_QueueOffset", "_SrcBlend", "_DstBlend" and
// "_ZWrite", and it has a "ShadowCaster" pass.
inline constexpr std::string_view StandardLit = "Groove/Lit";
// A shader without lighting, for lines, particles and flat colours.
inline constexpr std::string_view Unlit = "Groove/Unlit";
}  // namespace Shaders

// The value of one material property; numbers set as one kind read back as the other.
using MaterialValue = std::variant<float, int, Color>;

struct MaterialProperty {
    std::string name;
    MaterialValue value;
};

// How a surface is drawn: a shader and the values it reads. A material is a value: copying one
// makes an independent material, which is how a renderer gets its own instance.
//
// Everything is kept in small flat lists that are searched by name. A keyword or pass switched
// off keeps its entry, and the lit shader declares the switches that its blend modes use, so that
// once a material exists, changing how it blends never allocates.
class Material {
public:
    // The main colour property of every shader of this engine.
    static constexpr std::string_view kMainColor = "_BaseColor";

    // Starts with the properties, tags and render queue that the shader declares.
    explicit Material(std::string_view shader = Shaders::StandardLit, std::string name = "");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void AppendToName(std::string_view suffix) { name_.append(suffix); }

    const std::string& shader() const { return shader_; }
    // Adds the properties the new shader declares, keeping values already set, and takes the new
    // shader's render queue.
    void SetShader(std::string_view shader);

    // A property exists once the shader declares it or a value has been set under its name.
    bool HasProperty(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    void SetInt(std::string_view property, int value);
    void SetColor(std::string_view property, Color value);
    // Reading a property that does not exist, or a colour as a number or the reverse, is an
    // argument error naming the material and the property.
    float GetFloat(std::string_view property) const;
    int GetInt(std::string_view property) const;
    Color GetColor(std::string_view property) const;
    std::span<const MaterialProperty> properties() const { return properties_; }

    Color color() const { return GetColor(kMainColor); }
    void SetColor(Color value) { SetColor(kMainColor, value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The enabled keywords, in the order they were first named.
    std::vector<std::string_view> keywords() const;

    // An override tag replaces the shader's own tag of that name; an empty value removes it.
    void SetOverrideTag(std::string_view tag, std::string_view value);
    // The override tag, else the shader's own tag, else the default.
    std::string GetTag(std::string_view tag, std::string_view defaultValue = "") const;
    // The same without a copy, for the renderer's every frame; valid while the material lives
    // unchanged.
    std::string_view TagView(std::string_view tag, std::string_view defaultValue = "") const;

    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Every pass of the shader is on until switched off by name.
    void SetShaderPassEnabled(std::string_view pass, bool enabled);
    bool GetShaderPassEnabled(std::string_view pass) const;

    // Makes this material the other one, reusing its own storage where it is large enough, and
    // leaves room in its name and tag values for the changes a renderer's instance goes through.
    void AssignInstanceOf(const Material& other);

private:
    struct Switch {
        std::string name;
        bool on = false;
    };
    struct Tag {
        std::string name;
        std::string value;  // empty: no override
    };

    const MaterialValue& Find(std::string_view property, const char* wanted) const;
    const MaterialProperty* FindProperty(std::string_view property) const;
    MaterialProperty* FindProperty(std::string_view property);
    void SetValue(std::string_view property, MaterialValue value);
    static Switch& SwitchNamed(std::vector<Switch>& switches, std::string_view name, bool initial);
    static const Switch* FindSwitch(const std::vector<Switch>& switches, std::string_view name);
    void DeclareShaderSwitches();

    std::string name_;
    std::string shader_;
    std::vector<MaterialProperty> properties_;
    std::vector<Switch> keywords_;
    std::vector<Tag> overrideTags_;
    std::vector<Switch> passes_;  // on: enabled
    int renderQueue_ = 2000;
};

}  // namespace engine
