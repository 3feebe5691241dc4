/*
 * Handles how a dancer looks and moves during play. OnCreate records its start place, starts its
 * dance and subscribes it to the selection, drop and win events. Selecting a dancer fades the
 * others and dropping it makes them opaque again, both through ChangeRenderersAlpha, which also
 * switches lit materials between opaque and transparent drawing. Merges and returns are tweens
 * aimed at recorded start places, not at where a dancer happens to be.
 */
#include "gameplay/dancer.hpp"

#include <cmath>

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/animation/tween.hpp"
#include "engine/base/errors.hpp"
#include "engine/graphics/lit_shader.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace {

namespace lit = engine::lit;

void SetBlendFactors(engine::Material& material, lit::BlendFactor source,
                     lit::BlendFactor destination) {
    material.SetInt(lit::kSourceBlend, static_cast<int>(source));
    material.SetInt(lit::kDestinationBlend, static_cast<int>(destination));
}

// Adds to the queue number the material has now, so the caller must set the base queue first;
// otherwise the offset would pile up with each fade.
void AddQueueOffset(engine::Material& material) {
    if (!material.HasProperty(lit::kQueueOffset)) {
        return;
    }
    // Truncated toward zero; the clamp keeps an absurd offset from overflowing the queue number.
    float offset = std::trunc(material.GetFloat(lit::kQueueOffset));
    offset = engine::Clamp(offset, -100000.0f, 100000.0f);
    material.SetRenderQueue(material.renderQueue() + static_cast<int>(offset));
}

void SetupOpaque(engine::Material& material, bool alphaClip) {
    // A clipped material is still drawn as opaque, but in a queue and under a render tag of its
    // own.
    material.SetRenderQueue(alphaClip ? lit::kAlphaTestQueue : lit::kGeometryQueue);
    material.SetOverrideTag(lit::kRenderType, alphaClip ? lit::kTransparentCutout : lit::kOpaque);
    AddQueueOffset(material);
    // One times the source plus zero times the destination replaces the pixel behind, whatever the
    // alpha.
    SetBlendFactors(material, lit::BlendFactor::One, lit::BlendFactor::Zero);
    material.SetInt(lit::kDepthWrite, 1);
    material.DisableKeyword(lit::kAlphaPremultiplyOn);
    material.SetShaderPassEnabled(lit::kShadowCasterPass, true);
}

void SetupTransparent(engine::Material& material) {
    const float blend = material.GetFloat(lit::kBlend);
    if (blend == 0) {
        // Plain alpha blending: at alpha 0.25 the result is a quarter of the source and three
        // quarters of what lies behind.
        SetBlendFactors(material, lit::BlendFactor::SourceAlpha,
                        lit::BlendFactor::OneMinusSourceAlpha);
        material.DisableKeyword(lit::kAlphaPremultiplyOn);
    } else if (blend == 1) {
        // Premultiplied colour already contains its alpha, so the source is taken whole and only
        // the background is scaled.
        SetBlendFactors(material, lit::BlendFactor::One, lit::BlendFactor::OneMinusSourceAlpha);
        material.EnableKeyword(lit::kAlphaPremultiplyOn);
    } else if (blend == 2) {
        // Additive: the background stays whole and the source is added on top by its alpha.
        SetBlendFactors(material, lit::BlendFactor::SourceAlpha, lit::BlendFactor::One);
        material.DisableKeyword(lit::kAlphaPremultiplyOn);
    } else if (blend == 3) {
        // Multiplying: the source is scaled by the background's colour and nothing else is added.
        SetBlendFactors(material, lit::BlendFactor::DestinationColor, lit::BlendFactor::Zero);
        material.DisableKeyword(lit::kAlphaPremultiplyOn);
        material.EnableKeyword(lit::kAlphaModulateOn);
    }
    material.SetOverrideTag(lit::kRenderType, lit::kTransparent);
    // A see-through surface must not write depth, or it would hide things behind it that are drawn
    // later.
    material.SetInt(lit::kDepthWrite, 0);
    material.SetRenderQueue(lit::kTransparentQueue);
    AddQueueOffset(material);
    material.SetShaderPassEnabled(lit::kShadowCasterPass, false);
}

}  // namespace

void Dancer::OnCreate() {
    // Must be read before any tween moves the dancer, since MergeWith and GoToStartPlace aim at
    // this place.
    _startPlace = transform().position();
    // The tween service is made with the board rather than by the first merge in play.
    world().Extension<engine::Tweens>();
    Templates::Required(_animator, kTypeName, "_animator").Play(EnumName(danceType));

    // The hub outlives its dancers within a scene; handlers bound to a dancer destroyed early
    // are forgotten instead of called.
    auto& observer = Templates::Observer::Instance();
    observer.OnDancerSelected.Add<&Dancer::SetTransparent>(this);
    observer.OnDancerDropped.Add<&Dancer::SetOpaque>(this);
    observer.OnWinLevel.Add<&Dancer::Cheer>(this);
}

// A turn on the spot: relative, so it adds to a merge's own spin and leaves any move under way
// where it is going.
void Dancer::Cheer() {
    world().Extension<engine::Tweens>().RotateBy(transform(), engine::Vec3::Up() * kCheerSpin,
                                                 kCheerSeconds);
}

void Dancer::SetTransparent(Dancer& selected) {
    // The event reaches the selected dancer too, which keeps its look while the others fade.
    if (&selected == this) {
        return;
    }
    ChangeRenderersAlpha(kFadedAlpha);
}

void Dancer::SetOpaque(Dancer& /*dropped*/) {
    ChangeRenderersAlpha(kOpaqueAlpha);
}

void Dancer::ChangeRenderersAlpha(float alpha) {
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        engine::Material& material =
            Templates::Required(renderer, kTypeName, "_renderers").material();
        engine::Color color = material.color();
        color.a = alpha;
        material.SetColor(color);
        // Changing the alpha alone does not make a lit material blend; its surface type and render
        // state have to change with it. The surface value is written first because
        // SetupMaterialBlendMode reads it to choose the setup. Materials with other shaders get
        // only the new colour.
        if (material.shader() == engine::Shaders::StandardLit) {
            material.SetFloat(lit::kSurface, alpha < 1 ? 1.0f : 0.0f);
            SetupMaterialBlendMode(&material);
        }
    }
}

void Dancer::SetupMaterialBlendMode(engine::Material* material) {
    if (material == nullptr) {
        throw engine::ArgumentNullError("material");
    }
    // The switch is stored as a float, so 0.5 and above counts as on.
    const bool alphaClip =
        material->HasProperty(lit::kAlphaClip) && material->GetFloat(lit::kAlphaClip) >= 0.5f;
    if (alphaClip) {
        material->EnableKeyword(lit::kAlphaTestOn);
    } else {
        material->DisableKeyword(lit::kAlphaTestOn);
    }
    // A material without a surface type gets only the clip keyword set; its queue and blending
    // stay as they are.
    if (!material->HasProperty(lit::kSurface)) {
        return;
    }
    if (material->GetFloat(lit::kSurface) == 0) {
        SetupOpaque(*material, alphaClip);
    } else {
        SetupTransparent(*material);
    }
}

// Where the n-th dancer merged onto a place stands, about that place: the first opposite the
// dancer it joins, later ones in the free corners of the tile and then around them, so that
// three of a kind read as three.
static engine::Vec3 MergeSpot(int partner, float offset) {
    const engine::Vec3 diagonal = engine::Vec3::Forward() * offset + engine::Vec3::Right() * offset;
    if (partner <= 1) {
        return -diagonal;
    }
    constexpr float kSide = 0.5f;
    const engine::Vec3 corners[] = {{kSide, 0, -kSide}, {-kSide, 0, kSide}};
    // Two dancers share a ring, one on each corner. Partners 2 and 3 stand at 0.5 on ring 0, while
    // 4 and 5 are on ring 1 at 0.5 * 1.35 = 0.675, in the same directions but further out.
    const int ring = (partner - 2) / 2;
    return corners[(partner - 2) % 2] * (1.0f + 0.35f * static_cast<float>(ring));
}

void Dancer::MergeWith(Dancer& other) {
    const engine::Vec3 offset =
        engine::Vec3::Forward() * kMergeOffset + engine::Vec3::Right() * kMergeOffset;
    auto& tweens = world().Extension<engine::Tweens>();
    // Raised before MergeSpot reads it, so the first to join counts as partner 1. It stops at 1000
    // and so cannot overflow.
    other._partners += other._partners < 1000 ? 1 : 0;
    // Measured from the other dancer's start place, so the spots stay put even if that dancer is
    // still moving or has merged before.
    tweens.Move(transform(), other._startPlace + MergeSpot(other._partners, kMergeOffset),
                kTweenDuration);
    // The dancer being joined goes to the positive side of the diagonal, opposite its first
    // partner, and later merges send it to the same spot again.
    tweens.Move(other.transform(), other._startPlace + offset, kTweenDuration);
    const engine::Vec3 spin = engine::Vec3::Up() * kMergeSpin;
    tweens.RotateBy(transform(), spin, kTweenDuration);
    tweens.RotateBy(other.transform(), spin, kTweenDuration);
    IncreaseDanceSpeed();
    other.IncreaseDanceSpeed();
}

void Dancer::GoToStartPlace() {
    // A merge does not change the start place, so this leads back to where the dancer stood at
    // creation.
    world().Extension<engine::Tweens>().Move(transform(), _startPlace, kTweenDuration);
}

void Dancer::IncreaseDanceSpeed() {
    engine::Animator& animator = Templates::Required(_animator, kTypeName, "_animator");
    // Doubles the speed at each merge: from 1, a dancer joined twice reaches 4, while each of the
    // two that joined it once reaches 2.
    animator.speed += animator.speed;
}

void Dancer::Reflect(engine::TypeBuilder<Dancer>& type) {
    type.Field<&Dancer::danceType>("danceType")
        .Field<&Dancer::_animator>("_animator")
        .Field<&Dancer::_renderers>("_renderers");
}
