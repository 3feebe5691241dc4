/*
 * Keeps a material's properties, keywords, tags and passes in flat lists found by linear search on
 * the name. The constructor goes through SetShader, which seeds the lists from the tables at the
 * top. Typed setters meet in SetValue and typed getters in Find, which checks the kind before a
 * value is read. Keywords and passes share the same switch helpers but read a missing entry in
 * opposite ways: a keyword without one is off, a pass without one is on.
 */
#include "engine/graphics/material.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "engine/base/errors.hpp"
#include "engine/base/format.hpp"
#include "engine/graphics/lit_shader.hpp"

namespace engine {

namespace {

// The name is a view, so it must refer to text that outlives the tables, as a constant does.
struct DeclaredProperty {
    std::string_view name;
    MaterialValue value;
};

// The lit shader starts opaque: blend one/zero, depth write on, no alpha clipping.
const std::array<DeclaredProperty, 9> kLitProperties = {{
    {Material::kMainColor, Color::White()},
    {lit::kSurface, 0.0f},
    {lit::kBlend, 0.0f},
    {lit::kAlphaClip, 0.0f},
    {lit::kCutoff, 0.5f},
    {lit::kQueueOffset, 0.0f},
    {lit::kSourceBlend, static_cast<int>(lit::BlendFactor::One)},
    {lit::kDestinationBlend, static_cast<int>(lit::BlendFactor::Zero)},
    {lit::kDepthWrite, 1},
}};

const std::array<DeclaredProperty, 1> kUnlitProperties = {{
    {Material::kMainColor, Color::White()},
}};

// The spans refer to the constant tables, so they stay valid after the call. An unknown shader
// gets an empty span, and SetShader then adds no properties for it.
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
    // The condition of ?: is the whole && expression. An empty view means the shader has no such
    // tag, which TagView turns into the caller's default.
    return known && tag == lit::kRenderType ? lit::kOpaque : std::string_view();
}

// The keywords and tags of the lit shader's blend modes, declared so that switching them later
// finds an entry in place.
constexpr std::array<std::string_view, 4> kLitKeywords = {
    lit::kAlphaTestOn, lit::kAlphaPremultiplyOn, lit::kAlphaModulateOn,
    lit::kSurfaceTypeTransparent};
constexpr std::array<std::string_view, 1> kLitTags = {lit::kRenderType};
// Room left in an instance's name and tag values for its suffix and the usual tag values.
constexpr std::size_t kInstanceRoom = 32;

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

// Switching shaders only adds: a lit material turned unlit keeps its nine lit properties, its
// switches and its tags. The render queue is the exception, as it is reset each time, so a custom
// queue has to be set after this call.
void Material::SetShader(std::string_view shader) {
    // The name is copied first: the view may point into the current name, e.g. SetShader(shader()).
    shader_ = std::string(shader);
    for (const DeclaredProperty& declared : DeclaredProperties(shader_)) {
        // Besides keeping a value set earlier, this check keeps names unique. A second entry under
        // the same name would never be reached, as FindProperty stops at the first.
        if (FindProperty(declared.name) == nullptr) {
            properties_.push_back({std::string(declared.name), declared.value});
        }
    }
    DeclareShaderSwitches();
    renderQueue_ = 2000;
}

// Safe to repeat on each shader change, because entries that exist are left as they are: a keyword
// already on stays on, and a shadow pass switched off stays off.
void Material::DeclareShaderSwitches() {
    if (shader_ != Shaders::StandardLit) {
        return;
    }
    for (std::string_view keyword : kLitKeywords) {
        SwitchNamed(keywords_, keyword, false);
    }
    SwitchNamed(passes_, lit::kShadowCasterPass, true);
    for (std::string_view tag : kLitTags) {
        auto found = std::find_if(overrideTags_.begin(), overrideTags_.end(),
                                  [&](const Tag& own) { return own.name == tag; });
        if (found == overrideTags_.end()) {
            // The empty value only holds the place; TagView skips it and still answers with the
            // shader's own tag.
            overrideTags_.push_back({std::string(tag), {}});
        }
    }
}

const MaterialProperty* Material::FindProperty(std::string_view property) const {
    for (const MaterialProperty& own : properties_) {
        if (own.name == property) {
            return &own;
        }
    }
    return nullptr;
}

MaterialProperty* Material::FindProperty(std::string_view property) {
    // Casting const away is sound here because this overload runs only on a material that is not
    // const.
    return const_cast<MaterialProperty*>(std::as_const(*this).FindProperty(property));
}

bool Material::HasProperty(std::string_view property) const {
    return FindProperty(property) != nullptr;
}

// The kind is replaced along with the value: SetInt on "_Surface", declared as 0.0f, leaves an int
// there. Adding a new name may move the list, which invalidates spans taken from properties() and
// references from Find.
void Material::SetValue(std::string_view property, MaterialValue value) {
    if (MaterialProperty* own = FindProperty(property)) {
        own->value = value;
        return;
    }
    properties_.push_back({std::string(property), value});
}

void Material::SetFloat(std::string_view property, float value) {
    SetValue(property, value);
}

void Material::SetInt(std::string_view property, int value) {
    SetValue(property, value);
}

void Material::SetColor(std::string_view property, Color value) {
    SetValue(property, value);
}

// The wanted text is both part of the message and the kind asked for: "colour" asks for a colour,
// any other text for a number. Float and int are not told apart here; GetFloat and GetInt convert.
const MaterialValue& Material::Find(std::string_view property, const char* wanted) const {
    const MaterialProperty* found = FindProperty(property);
    if (found == nullptr) {
        throw ArgumentError(
            Format("Material '{0}' has no property '{1}'", name_, std::string(property)));
    }
    bool numberWanted = std::string_view(wanted) != "colour";
    // The two sides are equal exactly on a mismatch: a number wanted and a colour held (true,
    // true), or a colour wanted and a number held (false, false).
    if (numberWanted == std::holds_alternative<Color>(found->value)) {
        throw ArgumentError(Format("Property '{0}' of material '{1}' is a {2}, not a {3}",
                                   std::string(property), name_, KindName(found->value), wanted));
    }
    return found->value;
}

// An int beyond 2^24 may be rounded: 16777217 reads back as 16777216.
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
        // The cast drops the fraction towards zero: 2.9 reads as 2 and -2.9 as -2.
        return static_cast<int>(*number);
    }
    return std::get<int>(value);
}

Color Material::GetColor(std::string_view property) const {
    return std::get<Color>(Find(property, "colour"));
}

// The initial state counts only when the entry is created; callers that want to force a state
// assign to the result. The reference holds until the next entry is added to the same list.
Material::Switch& Material::SwitchNamed(std::vector<Switch>& switches, std::string_view name,
                                        bool initial) {
    for (Switch& own : switches) {
        if (own.name == name) {
            return own;
        }
    }
    switches.push_back({std::string(name), initial});
    return switches.back();
}

const Material::Switch* Material::FindSwitch(const std::vector<Switch>& switches,
                                             std::string_view name) {
    for (const Switch& own : switches) {
        if (own.name == name) {
            return &own;
        }
    }
    return nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
    SwitchNamed(keywords_, keyword, true).on = true;
}

void Material::DisableKeyword(std::string_view keyword) {
    // An unknown keyword is off already; it gets no entry.
    for (Switch& own : keywords_) {
        if (own.name == keyword) {
            own.on = false;
        }
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    const Switch* found = FindSwitch(keywords_, keyword);
    return found != nullptr && found->on;
}

// The views point at the names inside keywords_, so they must not be used after a new keyword is
// added or the material is gone.
std::vector<std::string_view> Material::keywords() const {
    std::vector<std::string_view> enabled;
    for (const Switch& own : keywords_) {
        if (own.on) {
            enabled.push_back(own.name);
        }
    }
    return enabled;
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    for (Tag& own : overrideTags_) {
        if (own.name == tag) {
            // Assigning into the existing string reuses its storage. An empty value clears the
            // override but keeps both the entry and its room.
            own.value.assign(value);
            return;
        }
    }
    if (!value.empty()) {
        overrideTags_.push_back({std::string(tag), std::string(value)});
    }
}

std::string Material::GetTag(std::string_view tag, std::string_view defaultValue) const {
    return std::string(TagView(tag, defaultValue));
}

// The result may point into an override, at a constant or at the caller's default, so the text
// passed as default must outlive the result too.
std::string_view Material::TagView(std::string_view tag, std::string_view defaultValue) const {
    for (const Tag& own : overrideTags_) {
        if (own.name == tag && !own.value.empty()) {
            return own.value;
        }
    }
    std::string_view own = ShaderTag(shader_, tag);
    return own.empty() ? defaultValue : own;
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
    // A pass without an entry is already on, so enabling it needs none. Only switching a pass off
    // creates one.
    if (enabled && FindSwitch(passes_, pass) == nullptr) {
        return;
    }
    SwitchNamed(passes_, pass, enabled).on = enabled;
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
    const Switch* found = FindSwitch(passes_, pass);
    return found == nullptr || found->on;
}

void Material::AssignInstanceOf(const Material& other) {
    if (this != &other) {
        *this = other;
    }
    // Room is reserved after the copy, since assignment need not carry over the source's spare
    // capacity. The name gets 32 characters beyond its length, so one of 10 has room for 42, while
    // a tag value gets room for 32 in total.
    name_.reserve(name_.size() + kInstanceRoom);
    for (Tag& tag : overrideTags_) {
        tag.value.reserve(kInstanceRoom);
    }
}

}  // namespace engine
