#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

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

// How a surface is drawn: a shader and the values it reads. A material is a value: copying one
// makes an independent material, which is how a renderer gets its own instance.
class Material {
public:
    // The main colour property of every shader of this engine.
    static constexpr std::string_view kMainColor = "_BaseColor";

    // Starts with the properties, tags and render queue that the shader declares.
    explicit Material(std::string_view shader = Shaders::StandardLit, std::string name = "");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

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
    const std::map<std::string, MaterialValue, std::less<>>& properties() const {
        return properties_;
    }

    Color color() const { return GetColor(kMainColor); }
    void SetColor(Color value) { SetColor(kMainColor, value); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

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

private:
    const MaterialValue& Find(std::string_view property, const char* wanted) const;

    std::string name_;
    std::string shader_;
    std::map<std::string, MaterialValue, std::less<>> properties_;
    std::set<std::string, std::less<>> keywords_;
    std::map<std::string, std::string, std::less<>> overrideTags_;
    std::set<std::string, std::less<>> disabledPasses_;
    int renderQueue_ = 2000;
};

}  // namespace engine
